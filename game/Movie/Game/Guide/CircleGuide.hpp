/*
 * Adds a radius to the hole that GuideBase measures and moves, overriding both Guide overloads and
 * the scaling hook.
 */
#pragma once

#include "game/Movie/Game/Guide/GuideBase.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::Game::Guide {

// A round hole through the target's corners ("_Slider", the radius).
class CircleGuide final : public GuideBase {
public:
    // Radius at rest, in canvas units.
    float r = 0;
    // Radius at which scaling starts, r times scale; ApplyScaling leads from it to r.
    float scaleR = 0;

    using GuideBase::Guide;
    void Guide(Engine::Canvas* canvas, Engine::RectTransform* target, TranslateType translateType,
               float time) override;
    void Guide(Engine::Canvas* canvas, Engine::RectTransform* target, float scale, float time,
               TranslateType translateType, float moveTime) override;

protected:
    void ApplyScaling(bool done) override;

private:
    void SetRadius(float radius);
};

void RegisterCircleGuide(Engine::ComponentRegistry& registry);

}  // namespace Movie::Game::Guide
