/*
 * Measures a target in canvas coordinates and animates the hole's centre, leaving the size to the
 * derived shape. Guide records the corners and the goal centre, then either writes the centre at
 * once or arms a glide; the scaling overload also arms the size timer. Update advances both timers
 * independently and passes the results on, the centre to the material and the size through
 * ApplyScaling.
 */
#include "game/Movie/Game/Guide/GuideBase.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/scene/RectTransformUtility.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Image.hpp"

namespace Movie::Game::Guide {

const int GuideBase::kCenterId = Engine::Material::PropertyToID("_Center");

namespace {

// A world point in the canvas's rect space: its screen point under the canvas's camera,
// then the local point of the canvas's rectangle there.
Engine::Vector3 ToCanvas(Engine::Canvas* canvas, Engine::Vector3 world) {
    const Engine::Camera* camera = canvas->eventCamera();
    const Engine::Vector2 screen = Engine::RectTransformUtility::WorldToScreenPoint(camera, world);
    Engine::Vector2 local{};
    Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvas->sceneObject()->rectTransform(),
                                                                     screen, camera, local);
    return {local.x, local.y, 0};
}

}  // namespace

void GuideBase::Guide(Engine::Canvas* canvas, Engine::RectTransform* newTarget, TranslateType translateType,
                      float time) {
    // Read from the image on each call, so the caller has to assign the mask material beforehand.
    if (const Engine::Image* image = GetComponent<Engine::Image>()) {
        material = image->materialOverride();
    }
    target = Engine::Ref<Engine::RectTransform>(newTarget);
    if (newTarget == nullptr || canvas == nullptr) {
        center = {0, 0, 0};
        const float r = kNoTargetReach;
        targetCorners = {Engine::Vector3{-r, -r, 0}, Engine::Vector3{-r, r, 0}, Engine::Vector3{r, r, 0},
                         Engine::Vector3{r, -r, 0}};
        return;
    }
    const std::array<Engine::Vector3, 4> world = newTarget->GetWorldCorners();
    for (size_t i = 0; i < world.size(); ++i) {
        targetCorners[i] = ToCanvas(canvas, world[i]);
    }
    center = {targetCorners[0].x + (targetCorners[3].x - targetCorners[0].x) * 0.5f,
              targetCorners[0].y + (targetCorners[1].y - targetCorners[0].y) * 0.5f, 0};
    if (material == nullptr) {
        return;
    }
    if (translateType == TranslateType::Direct || time <= 0) {
        material->SetVector(kCenterId, {center.x, center.y, center.z, 0});
        isMoving = false;
    } else {
        // The glide starts from the centre the material holds now, so a new target in mid-glide
        // continues without a jump.
        const Engine::ShaderVector from = material->GetVector(kCenterId);
        startCenter = {from.x, from.y, from.z};
        centerTimer = 0;
        centerTime = time;
        isMoving = true;
    }
}

void GuideBase::Guide(Engine::Canvas* canvas, Engine::RectTransform* newTarget, float /*scale*/, float time,
                      TranslateType translateType, float moveTime) {
    // This call is virtual: it enters the derived shape's overload, which can work out its real
    // size before scaling begins.
    Guide(canvas, newTarget, translateType, moveTime);
    scaleTimer = 0;
    scaleTime = time;
    // A zero time must not start scaling, as Update divides by scaleTime.
    isScaling = time > 0;
}

void GuideBase::Update() {
    const float dt = Engine::Time::deltaTime();
    if (isScaling) {
        // The timer counts a fraction of the whole: a 0.1 s frame in a 0.5 s scaling adds 0.2.
        scaleTimer += dt / scaleTime;
        const bool done = scaleTimer >= 1.0f;
        if (done) {
            isScaling = false;
        }
        ApplyScaling(done);
    }
    if (isMoving) {
        centerTimer += dt / centerTime;
        // A long frame can push the timer past 1; the clamp keeps the hole from overshooting its
        // goal.
        const float t = std::clamp(centerTimer, 0.0f, 1.0f);
        const Engine::Vector3 now{startCenter.x + (center.x - startCenter.x) * t,
                                  startCenter.y + (center.y - startCenter.y) * t, 0};
        if (material != nullptr) {
            material->SetVector(kCenterId, {now.x, now.y, 0, 0});
        }
        if (centerTimer >= 1.0f) {
            isMoving = false;
        }
    }
}

}  // namespace Movie::Game::Guide
