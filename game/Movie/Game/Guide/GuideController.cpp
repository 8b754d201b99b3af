/*
 * Switches the mask between its two hole shapes and decides which touches it swallows. Guide
 * selects the material for the wanted shape and then lets that shape aim the hole. Hit tests
 * record in isRaycast whether the touch met the mask, and Update reads that flag on release to
 * decide whether to run TouchTargetAction.
 */
#include "game/Movie/Game/Guide/GuideController.hpp"

#include <stdexcept>

#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/RectTransformUtility.hpp"
#include "engine/ui/Input.hpp"

namespace Movie::Game::Guide {

void GuideController::Awake() {
    mask = Engine::Ref<Engine::Image>(GetComponent<Engine::Image>());
    if (!mask) {
        // The reason is stored before throwing so that InitError can still report it afterwards.
        m_initError = kNoMaskError;
        throw std::runtime_error(m_initError);
    }
    if (rectMat == nullptr || circleMat == nullptr) {
        m_initError = kNoMaterialError;
        throw std::runtime_error(m_initError);
    }
    // Each mask cuts its own hole: the material assets are shared by every guide page.
    rectMat = std::make_shared<Engine::Material>(*rectMat);
    circleMat = std::make_shared<Engine::Material>(*circleMat);
    // Either may be empty; Guide then only swaps the mask's material and records the target.
    circleGuide = Engine::Ref<CircleGuide>(GetComponent<CircleGuide>());
    rectGuide = Engine::Ref<RectGuide>(GetComponent<RectGuide>());
}

GuideBase* GuideController::Shape(GuideType type) const {
    if (type == GuideType::Circle) {
        return circleGuide.Get();
    }
    return rectGuide.Get();
}

// Has to run before the shape's Guide, which takes its material from the image: otherwise the
// centre and size would go to the material of the previous shape.
void GuideController::Select(Engine::RectTransform* newTarget, GuideType type) {
    target = Engine::Ref<Engine::RectTransform>(newTarget);
    guideType = type;
    if (Engine::Image* image = mask.Get()) {
        image->SetMaterial(type == GuideType::Circle ? circleMat : rectMat);
    }
}

void GuideController::Guide(Engine::Canvas* canvas, Engine::RectTransform* newTarget, GuideType type,
                            TranslateType translateType, float time) {
    Select(newTarget, type);
    if (GuideBase* shape = Shape(type)) {
        shape->Guide(canvas, newTarget, translateType, time);
    }
}

void GuideController::Guide(Engine::Canvas* canvas, Engine::RectTransform* newTarget, GuideType type,
                            float scale, float time, TranslateType translateType, float moveTime) {
    Select(newTarget, type);
    if (GuideBase* shape = Shape(type)) {
        shape->Guide(canvas, newTarget, scale, time, translateType, moveTime);
    }
}

Engine::Vector3 GuideController::Center() const {
    const GuideBase* shape = Shape(guideType);
    return shape != nullptr ? shape->center : Engine::Vector3{};
}

bool GuideController::IsRaycastLocationValid(Engine::Vector2 screenPoint,
                                             const Engine::Camera* eventCamera) const {
    const Engine::RectTransform* hole = target.Get();
    // Without a target the mask takes every touch, and isRaycast keeps its earlier value.
    if (hole == nullptr) {
        return true;
    }
    // The test uses the target's rectangle for both shapes, so with a circle the points between
    // its rim and the rectangle still count as mask.
    isRaycast = !Engine::RectTransformUtility::RectangleContainsScreenPoint(hole, screenPoint, eventCamera);
    return isRaycast;
}

void GuideController::Update() {
    if (Engine::Input::GetMouseButtonDown(0)) {
        mouseDown = true;
    }
    // A release counts only after a press seen here, and the flag is cleared first so that one
    // press runs the action at most once.
    if (mouseDown && Engine::Input::GetMouseButtonUp(0)) {
        mouseDown = false;
        if ((!isRaycast || !checkMask) && TouchTargetAction) {
            // Copied: the action may clear or replace itself.
            const std::function<void()> action = TouchTargetAction;
            action();
        }
    }
}

void RegisterGuideController(Engine::ComponentRegistry& registry) {
    registry.RegisterEnum<GuideType>({{"Rect", GuideType::Rect}, {"Circle", GuideType::Circle}});
    registry.RegisterEnum<TranslateType>({{"Direct", TranslateType::Direct}, {"Slow", TranslateType::Slow}});
    registry.Register<GuideController>("Movie.Game.Guide.GuideController")
        .Field("checkMask", &GuideController::checkMask)
        .Field("rectMat", &GuideController::rectMat)
        .Field("circleMat", &GuideController::circleMat)
        .Field("isRaycast", &GuideController::isRaycast);
}

}  // namespace Movie::Game::Guide
