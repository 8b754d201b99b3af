#pragma once

#include <string>

#include "engine/ui/Canvas.hpp"
#include "game/OrlinFramework/UI/E_UILayer.hpp"

namespace OrlinFramework::UI {

// Builds the layer canvases of the page manager.
class UIUtility {
public:
    // "Canvas_<layer>".
    static std::string CanvasName(E_UILayer layer);
    // A new root object "Canvas_<layer>": a screen-space canvas through the main camera on
    // the sorting layer named after the layer, scaled from the project's reference size
    // (expand), with a raycaster so that its pages receive touches.
    static Engine::Canvas* CreateCanvas(E_UILayer layer);
    // Appends the five layer names to the engine's sorting layers where missing, in
    // enumeration order, so that a later layer draws over an earlier one.
    static void EnsureSortingLayers();
};

}  // namespace OrlinFramework::UI
