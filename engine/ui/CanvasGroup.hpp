#pragma once

#include "engine/scene/Behaviour.hpp"
#include "engine/ui/RaycastFilter.hpp"

namespace Engine {

// Fades and switches off a whole subtree: alpha multiplies every graphic below,
// interactable false disables the selectables below, blocksRaycasts false lets touches
// pass through the graphics below. Groups multiply with the groups above unless
// ignoreParentGroups is set.
class CanvasGroup final : public Behaviour, public ICanvasRaycastFilter {
public:
    CanvasGroup();

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

    // The combined alpha of the groups above and at `object`.
    static float GroupAlpha(const SceneObject* object);
    // False when a group above or at `object` turns interaction off.
    static bool AllowsInteraction(const SceneObject* object);
};

}  // namespace Engine
