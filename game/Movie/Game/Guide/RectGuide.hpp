/*
 * Declares the guide whose hole is a rectangle, adding the size and the scaling step to what
 * GuideBase does.
 */
#pragma once

#include "game/Movie/Game/Guide/GuideBase.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::Game::Guide {

// A rectangular hole: half the target's width and height ("_SliderX", "_SliderY").
class RectGuide final : public GuideBase {
public:
    float width = 0;
    float height = 0;
    // Half-extents the hole starts from in a scaled guide: width and height times the scale. With
    // a scale above 1 the hole shrinks onto the target.
    float scaleWidth = 0;
    float scaleHeight = 0;

    using GuideBase::Guide;
    void Guide(Engine::Canvas* canvas, Engine::RectTransform* target, TranslateType translateType,
               float time) override;
    void Guide(Engine::Canvas* canvas, Engine::RectTransform* target, float scale, float time,
               TranslateType translateType, float moveTime) override;

protected:
    void ApplyScaling(bool done) override;

private:
    void SetSize(float halfWidth, float halfHeight);
};

void RegisterRectGuide(Engine::ComponentRegistry& registry);

}  // namespace Movie::Game::Guide
