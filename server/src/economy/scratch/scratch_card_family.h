#pragma once

#include <cstdint>
#include <memory>

#include "server/src/economy/economy_random.h"
#include "server/src/endpoint_family.h"

namespace QuizServer {

// "/api/scratch_card/list" and "/api/scratch_card/complete", and the scratch-card source
// (3) of the reward submit: a card's reward is credited once, after the card is completed.
std::unique_ptr<EndpointFamily> MakeScratchCardFamily(std::shared_ptr<EconomyRandom> random);

// A card completed up to this long after its period ended still counts (the player was
// scratching when the list refreshed).
inline constexpr std::int64_t kScratchCompletionGraceSeconds = 600;

}  // namespace QuizServer
