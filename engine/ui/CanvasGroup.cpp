/*
 * Combines the enabled groups from an object up through its ancestors into one alpha or one
 * interaction answer. Both static queries share ForEachGroup and read the fields live, so changes
 * count at the next call.
 */
#include "engine/ui/CanvasGroup.hpp"

#include "engine/scene/SceneObject.hpp"

namespace Engine {

CanvasGroup::CanvasGroup() {
    SetReceivesFrameCallbacks(false);
}

bool CanvasGroup::IsRaycastLocationValid(Vector2, const Camera*) const {
    return blocksRaycasts;
}

namespace {
// Groups on one object, without building a list (this runs for every selectable).
template <class Fn>
bool ForEachGroup(const SceneObject* o, Fn&& fn) {
    if (!o->HasComponentOfType<CanvasGroup>()) {
        return true;
    }
    for (size_t i = 0; i < o->componentCount(); ++i) {
        const auto* g = dynamic_cast<const CanvasGroup*>(o->GetComponentAt(i));
        if (g != nullptr && g->isActiveAndEnabled() && !fn(*g)) {
            return false;
        }
    }
    return true;
}
}  // namespace

float CanvasGroup::GroupAlpha(const SceneObject* object) {
    float alpha = 1.0f;
    for (const SceneObject* o = object; o != nullptr; o = o->parent()) {
        bool stop = false;
        ForEachGroup(o, [&](const CanvasGroup& g) {
            alpha *= g.alpha;
            // The flag ends the walk only after this object, so its other groups still multiply
            // in: 0.5 with the flag under a parent of 0.4 gives 0.5, not 0.2.
            stop = stop || g.ignoreParentGroups;
            return true;
        });
        if (stop) {
            return alpha;
        }
    }
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject* object) {
    for (const SceneObject* o = object; o != nullptr; o = o->parent()) {
        bool allowed = true;
        bool stop = false;
        ForEachGroup(o, [&](const CanvasGroup& g) {
            allowed = allowed && g.interactable;
            stop = stop || g.ignoreParentGroups;
            return allowed;
        });
        // Tested before stop, so a group that is itself not interactable blocks even when it
        // ignores its parents.
        if (!allowed) {
            return false;
        }
        if (stop) {
            return true;
        }
    }
    return true;
}

}  // namespace Engine
