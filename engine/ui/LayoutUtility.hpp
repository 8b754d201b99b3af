#pragma once

#include "engine/scene/fwd.hpp"

namespace Engine {

class ILayoutElement;

// Sizes an object asks for, combined over the layout elements on it (highest priority
// with an opinion wins; ties take the largest).
namespace LayoutUtility {

float GetMinSize(const RectTransform* rect, int axis);
float GetPreferredSize(const RectTransform* rect, int axis);
float GetFlexibleSize(const RectTransform* rect, int axis);
inline float GetMinWidth(const RectTransform* rect) {
    return GetMinSize(rect, 0);
}
inline float GetPreferredWidth(const RectTransform* rect) {
    return GetPreferredSize(rect, 0);
}
inline float GetFlexibleWidth(const RectTransform* rect) {
    return GetFlexibleSize(rect, 0);
}
inline float GetMinHeight(const RectTransform* rect) {
    return GetMinSize(rect, 1);
}
inline float GetPreferredHeight(const RectTransform* rect) {
    return GetPreferredSize(rect, 1);
}
inline float GetFlexibleHeight(const RectTransform* rect) {
    return GetFlexibleSize(rect, 1);
}

// True when an enabled layout element on the object asks to be ignored.
bool IgnoresLayout(const RectTransform* rect);

}  // namespace LayoutUtility
}  // namespace Engine
