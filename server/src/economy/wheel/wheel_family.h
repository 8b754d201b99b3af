#pragma once

#include <memory>

#include "server/src/economy/economy_random.h"
#include "server/src/endpoint_family.h"

namespace QuizServer {

// The lottery wheel: "/api/wheel/info", "/api/wheel/spin_v3" (a spin spends the wheel
// chance the answers opened and credits its prize), and the withdraw chance a spin can win:
// "/api/wheel/withdraw_info" and "/api/wheel/withdraw_v3".
std::unique_ptr<EndpointFamily> MakeWheelFamily(std::shared_ptr<EconomyRandom> random);

}  // namespace QuizServer
