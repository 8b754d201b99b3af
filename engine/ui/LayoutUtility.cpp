/*
 * Answers size queries by scanning one object's components on every call; nothing is cached. The
 * size getters hand Property a function that reads one value, Property merges what the enabled
 * elements answer, and the preferred size is then raised to the minimum. Axis 0 means width, and
 * any other value means height.
 */
#include "engine/ui/LayoutUtility.hpp"

#include <functional>

#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/LayoutInterfaces.hpp"

namespace Engine::LayoutUtility {

namespace {

// A null rect gives 0 rather than `fallback`, which is for objects whose elements offer no usable
// value. Component order doesn't matter: 30 and 50 at equal priority give 50 either way round.
float Property(const RectTransform* rect, const std::function<float(const ILayoutElement&)>& get,
               float fallback) {
    if (rect == nullptr) {
        return 0;
    }
    const SceneObject* o = rect->sceneObject();
    if (!o->HasComponentOfType<ILayoutElement>()) {
        return fallback;
    }
    float value = fallback;
    int maxPriority = -1000000;
    for (size_t i = 0; i < o->componentCount(); ++i) {
        const Component* c = o->GetComponentAt(i);
        const auto* element = dynamic_cast<const ILayoutElement*>(c);
        if (element == nullptr || !c->isActiveAndEnabled()) {
            continue;
        }
        const int priority = element->layoutPriority();
        if (priority < maxPriority) {
            continue;
        }
        const float v = get(*element);
        // Negative means no opinion. Skipping before maxPriority is raised lets a lower priority
        // still count: -1 at priority 1 and 40 at priority 0 give 40.
        if (v < 0) {
            continue;
        }
        if (priority > maxPriority) {
            maxPriority = priority;
            value = v;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

float GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                     : Property(
                           rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float GetPreferredSize(const RectTransform* rect, int axis) {
    const float minimum = GetMinSize(rect, axis);
    const float preferred = axis == 0
                                ? Property(
                                      rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                                : Property(
                                      rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
    // A minimum of 80 with a preferred 50 gives 80, so preferred is never below minimum.
    return preferred > minimum ? preferred : minimum;
}

float GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : Property(
                           rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

bool IgnoresLayout(const RectTransform* rect) {
    // Null counts as ignored, so a layout can skip it without a check of its own.
    if (rect == nullptr) {
        return true;
    }
    const SceneObject* o = rect->sceneObject();
    if (!o->HasComponentOfType<ILayoutIgnorer>()) {
        return false;
    }
    for (size_t i = 0; i < o->componentCount(); ++i) {
        const Component* c = o->GetComponentAt(i);
        const auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(c);
        if (ignorer != nullptr && c->isActiveAndEnabled() && ignorer->ignoreLayout()) {
            return true;
        }
    }
    return false;
}

}  // namespace Engine::LayoutUtility
