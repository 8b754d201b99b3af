/*
 * Turns the corners measured by GuideBase into a radius and writes it to the mask material. Both
 * overloads run the base first; its scaling overload calls back virtually into the plain one here,
 * so r is fresh before scaleR uses it.
 */
#include "game/Movie/Game/Guide/CircleGuide.hpp"

#include <cmath>

#include "engine/scene/ComponentRegistry.hpp"

namespace Movie::Game::Guide {

namespace {
const int kSliderId = Engine::Material::PropertyToID("_Slider");
}  // namespace

void CircleGuide::Guide(Engine::Canvas* canvas, Engine::RectTransform* newTarget, TranslateType translateType,
                        float time) {
    GuideBase::Guide(canvas, newTarget, translateType, time);
    const float halfWidth = (targetCorners[3].x - targetCorners[0].x) / 2;
    const float halfHeight = (targetCorners[1].y - targetCorners[0].y) / 2;
    // Half the diagonal: a 60 by 80 target gives hypot(30, 40) = 50.
    r = std::hypot(halfWidth, halfHeight);
    SetRadius(r);
}

void CircleGuide::Guide(Engine::Canvas* canvas, Engine::RectTransform* newTarget, float scale, float time,
                        TranslateType translateType, float moveTime) {
    GuideBase::Guide(canvas, newTarget, scale, time, translateType, moveTime);
    scaleR = r * scale;
    SetRadius(scaleR);
}

void CircleGuide::ApplyScaling(bool done) {
    // Linear in scaleTimer: going from 150 to 50 it gives 100 at 0.5; done avoids a timer past 1.
    SetRadius(done ? r : scaleR + (r - scaleR) * scaleTimer);
}

void CircleGuide::SetRadius(float radius) {
    if (material != nullptr) {
        material->SetFloat(kSliderId, radius);
    }
}

void RegisterCircleGuide(Engine::ComponentRegistry& registry) {
    registry.Register<CircleGuide>("Movie.Game.Guide.CircleGuide");
}

}  // namespace Movie::Game::Guide
