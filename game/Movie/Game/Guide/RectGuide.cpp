/*
 * Sizes the rectangular hole by writing its half-extents to two float properties of the material.
 * Both Guide overloads let the base class run first and then set the hole's size; ApplyScaling
 * afterwards moves that size from the scaled one to the target's own as scaleTimer advances.
 */
#include "game/Movie/Game/Guide/RectGuide.hpp"

#include "engine/scene/ComponentRegistry.hpp"

namespace Movie::Game::Guide {

namespace {
const int kSliderXId = Engine::Material::PropertyToID("_SliderX");
const int kSliderYId = Engine::Material::PropertyToID("_SliderY");
}  // namespace

void RectGuide::Guide(Engine::Canvas* canvas, Engine::RectTransform* newTarget, TranslateType translateType,
                      float time) {
    GuideBase::Guide(canvas, newTarget, translateType, time);
    // Corner 3 lies across from corner 0 in x and corner 1 in y, so x values of 100 and 300 give a
    // half-width of 100.
    width = (targetCorners[3].x - targetCorners[0].x) / 2;
    height = (targetCorners[1].y - targetCorners[0].y) / 2;
    SetSize(width, height);
}

void RectGuide::Guide(Engine::Canvas* canvas, Engine::RectTransform* newTarget, float scale, float time,
                      TranslateType translateType, float moveTime) {
    GuideBase::Guide(canvas, newTarget, scale, time, translateType, moveTime);
    scaleWidth = width * scale;
    scaleHeight = height * scale;
    SetSize(scaleWidth, scaleHeight);
}

void RectGuide::ApplyScaling(bool done) {
    if (done) {
        SetSize(width, height);  // ends exactly on the target
        return;
    }
    // A linear blend: with width 100 and scaleWidth 300, a scaleTimer of 0.5 gives 200.
    SetSize(scaleWidth + (width - scaleWidth) * scaleTimer,
            scaleHeight + (height - scaleHeight) * scaleTimer);
}

void RectGuide::SetSize(float halfWidth, float halfHeight) {
    if (material != nullptr) {
        material->SetFloat(kSliderXId, halfWidth);
        material->SetFloat(kSliderYId, halfHeight);
    }
}

void RegisterRectGuide(Engine::ComponentRegistry& registry) {
    registry.Register<RectGuide>("Movie.Game.Guide.RectGuide");
}

}  // namespace Movie::Game::Guide
