#pragma once

#include "engine/scene/Behaviour.hpp"
#include "engine/ui/RaycastFilter.hpp"

namespace Engine {

// Clips the graphics below it to its rect (the screen-aligned bounds of the rect) and
// lets touches through only inside it.
class RectMask2D : public Behaviour, public ICanvasRaycastFilter {
public:
    RectMask2D();
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
};

// The same clip, shaped by the rect of the graphic on its object; showMaskGraphic false
// hides that graphic itself while it still clips.
class Mask final : public RectMask2D {
public:
    bool showMaskGraphic = true;
};

}  // namespace Engine
