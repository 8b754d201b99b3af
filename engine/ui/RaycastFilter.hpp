#pragma once

#include "engine/core/Math.hpp"
#include "engine/scene/fwd.hpp"

namespace Engine {

// A component that can veto a touch on the graphics at and below its object
// (canvas groups, masks, and graphics with a custom hit test).
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    // screenPoint: pixels from the screen's bottom-left.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

}  // namespace Engine
