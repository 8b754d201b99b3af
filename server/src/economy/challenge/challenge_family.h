#pragma once

#include <memory>

#include "server/src/endpoint_family.h"

namespace QuizServer {

// The answer challenges: "/api/challenge/info_v2", "/api/challenge/list_v2" and
// "/api/challenge/draw_reward_v2", over the right-answer count of the quiz counters.
std::unique_ptr<EndpointFamily> MakeChallengeFamily();

}  // namespace QuizServer
