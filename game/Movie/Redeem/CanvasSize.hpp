#pragma once

#include "engine/core/Math.hpp"
#include "engine/scene/Transform.hpp"

namespace Movie::Redeem {

// The size of the game's main canvas (the object tagged "Canvas"), which the red-packet
// bubble moves inside. Without a tagged canvas it is the size of the root canvas above
// `near` (logged as a warning, once per call), and zero when there is neither.
Engine::Vector2 MainCanvasSize(const Engine::Transform* near);

}  // namespace Movie::Redeem
