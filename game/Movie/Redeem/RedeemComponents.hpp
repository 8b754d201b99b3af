#pragma once

#include "engine/scene/ComponentRegistry.hpp"

namespace Movie::Redeem {

// Registers the reward module's components: the controller, the reward popups, the
// native-ad area of popups and the red-packet bubble.
void RegisterRedeemComponents(Engine::ComponentRegistry& registry);

}  // namespace Movie::Redeem
