#pragma once

#include <string>

#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Text.hpp"

namespace Movie::Game::Guide {

// The few tweens the guide pages play, each linked to its target (it stops quietly when
// the target goes) and found by Tween::Kill(target).

Engine::Tween TweenScale(Engine::Transform* t, Engine::Vector3 end, float seconds);
Engine::Tween TweenAnchorPosX(Engine::RectTransform* t, float x, float seconds);
Engine::Tween TweenAlpha(Engine::Graphic* g, float alpha, float seconds);
Engine::Tween TweenTypeText(Engine::Text* text, std::string value, float seconds);

}  // namespace Movie::Game::Guide
