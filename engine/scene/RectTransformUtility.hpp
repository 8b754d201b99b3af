#pragma once

#include "engine/core/Math.hpp"
#include "engine/scene/fwd.hpp"

namespace Engine {

// Conversions between screen points and rect transforms through a camera. With no
// camera, screen pixels and world units are the same (a canvas drawn straight to
// the screen).
namespace RectTransformUtility {

Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
// The world point under `screenPoint` on the plane of `rect`. False when the rect's
// transform cannot be inverted (zero scale).
bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                        Vector3& worldPoint);
// The same point in the rect's local space (the space of rect()).
bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                        Vector2& localPoint);
bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* camera);

}  // namespace RectTransformUtility
}  // namespace Engine
