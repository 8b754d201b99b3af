#pragma once

#include "engine/scene/Behaviour.hpp"

namespace Engine {

// Makes the graphics of its canvas (and the canvases inside it) hittable by the event
// system. A canvas without one is seen but not touched.
class GraphicRaycaster final : public Behaviour {
public:
    GraphicRaycaster();
};

}  // namespace Engine
