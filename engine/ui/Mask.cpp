/*
 * Turns off per-frame callbacks for the mask and accepts a screen point that falls inside the
 * object's rect.
 */
#include "engine/ui/Mask.hpp"

#include "engine/scene/RectTransform.hpp"
#include "engine/scene/RectTransformUtility.hpp"
#include "engine/scene/SceneObject.hpp"

namespace Engine {

RectMask2D::RectMask2D() {
    SetReceivesFrameCallbacks(false);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    const RectTransform* rt = sceneObject()->rectTransform();
    // With no rect transform there is no area to test, so nothing is vetoed.
    return rt == nullptr || RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint, eventCamera);
}

}  // namespace Engine
