#pragma once

namespace Engine {

// Wires the UI into the frame loop, once (the first canvas, graphic or input use does
// it):
//   Input      window events to Input, then the event system delivers pointer events
//   Tweens     colour fades, animations and particle effects step
//   LateUpdate canvas scalers, root canvas rects, dirty layouts (after the components)
//   Render     the same update again, then the canvases are drawn into the Display
class UIRuntime {
public:
    static void Ensure();
    // Scalers, root canvas rects and dirty layouts, now.
    static void UpdateCanvases();
    // Draws the canvases into the display's renderer now (no-op without pixels).
    static void Render();
};

}  // namespace Engine
