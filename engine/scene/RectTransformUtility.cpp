/*
 * Maps points between the screen and rect transforms. The hit test asks for the local point, which
 * in turn is the world point taken through the rect's inverse transform, so a failure in the first
 * step reaches each caller as false. A null camera means that screen and world coordinates are the
 * same.
 */
#include "engine/scene/RectTransformUtility.hpp"

#include "engine/scene/Camera.hpp"
#include "engine/scene/RectTransform.hpp"

namespace Engine::RectTransformUtility {

Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
    if (!camera) {
        return worldPoint.XY();
    }
    return camera->WorldToScreenPoint(worldPoint).XY();
}

bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                        Vector3& worldPoint) {
    // A rect scaled to zero has no inverse, so the later step to local space would have no answer.
    // The output is left untouched on false.
    if (!rect || !rect->localToWorldMatrix().IsInvertible()) {
        return false;
    }
    // Every plane of this 2D world faces the camera, so the ray through the screen
    // point meets the rect's plane where the camera maps it, at the rect's depth.
    const float planeZ = rect->position().z;
    if (!camera) {
        worldPoint = {screenPoint.x, screenPoint.y, planeZ};
        return true;
    }
    const Vector3 onPlane = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
    worldPoint = {onPlane.x, onPlane.y, planeZ};
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                        Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) {
        return false;
    }
    localPoint = rect->InverseTransformPoint(world).XY();
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* camera) {
    Vector2 local;
    // The && keeps Contains from testing a point that was never computed.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect->rect().Contains(local);
}

}  // namespace Engine::RectTransformUtility
