#pragma once

#include <vector>

#include "engine/core/Math.hpp"
#include "engine/ui/PointerEventData.hpp"

namespace Engine {

// Turns the pointer into handler calls each frame (in the Input phase): down on the
// topmost raycast target under the pointer, up on the object that took the press,
// click when released over that same object; drags once the pointer has moved
// pixelDragThreshold pixels (a drag cancels the click). Targets are searched across
// canvases by sorting layer and order, then hierarchy (later siblings on top), through
// custom hit tests, canvas groups and masks; graphics with raycastTarget off are
// skipped. Errors thrown by handlers are logged and do not stop the frame.
class EventSystem {
public:
    static EventSystem& current();

    bool enabled = true;
    int pixelDragThreshold = 10;

    // Every raycast target under the point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // True while the pointer is over a raycast target.
    bool IsPointerOverGameObject() const;
    const PointerEventData& pointer() const { return m_pointer; }

    void Process();
    // Drops the pointer state (a press in progress is forgotten without events).
    void Reset();

private:
    EventSystem() = default;
    void Press();
    void Release();
    void HeldMove();

    PointerEventData m_pointer;
    bool m_pressed = false;
    bool m_overTarget = false;
};

// Finds and calls handlers on objects.
namespace ExecuteEvents {

// The nearest object from `start` upwards that has an enabled handler of type I.
template <class I>
SceneObject* GetEventHandler(SceneObject* start) {
    for (SceneObject* o = start; o != nullptr; o = o->parent()) {
        for (size_t i = 0; i < o->componentCount(); ++i) {
            Component* c = o->GetComponentAt(i);
            if (dynamic_cast<I*>(c) != nullptr && c->isActiveAndEnabled()) {
                return o;
            }
        }
    }
    return nullptr;
}

// Calls `fn` on every enabled handler of type I on the object; false when none.
template <class I, class Fn>
bool Execute(SceneObject* target, Fn&& fn) {
    if (target == nullptr) {
        return false;
    }
    std::vector<Ref<Component>> handlers;
    for (size_t i = 0; i < target->componentCount(); ++i) {
        Component* c = target->GetComponentAt(i);
        if (dynamic_cast<I*>(c) != nullptr && c->isActiveAndEnabled()) {
            handlers.emplace_back(c);
        }
    }
    for (auto& ref : handlers) {
        if (Component* c = ref.Get(); c != nullptr && c->isActiveAndEnabled()) {
            fn(*dynamic_cast<I*>(c));
        }
    }
    return !handlers.empty();
}

// Execute on the nearest object upwards with a handler; that object, or nullptr.
template <class I, class Fn>
SceneObject* ExecuteHierarchy(SceneObject* start, Fn&& fn) {
    SceneObject* target = GetEventHandler<I>(start);
    if (target != nullptr) {
        Execute<I>(target, std::forward<Fn>(fn));
    }
    return target;
}

}  // namespace ExecuteEvents
}  // namespace Engine
