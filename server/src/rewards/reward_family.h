#pragma once

#include <memory>

#include "server/src/endpoint_family.h"

namespace QuizServer {

// Reward crediting (/api/reward/submit) with the pass-reward and bubble rules, the
// rewarded-video reports and the reward tiers (/api/config).
std::unique_ptr<EndpointFamily> MakeRewardFamily();

}  // namespace QuizServer
