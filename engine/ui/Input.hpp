#pragma once

#include "engine/core/Math.hpp"
#include "engine/scene/fwd.hpp"

namespace Engine {

struct WindowEvent;

// The pointer as game code reads it: one mouse (the touch on the phone), in screen
// pixels from the bottom-left corner. Events arrive from the window or from tests and
// take effect at the start of the next frame (the Input phase); each button changes
// state at most once per frame, so a press and release that arrive together are seen
// in two consecutive frames and a tap is never lost.
class Input {
public:
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    // 1 while the primary button is held, else 0.
    static int touchCount();

    // Queued input, as from the window. Positions are screen pixels, bottom-left origin.
    static void SimulatePointerDown(Vector2 screenPosition, int button = 0);
    static void SimulatePointerMove(Vector2 screenPosition);
    static void SimulatePointerUp(Vector2 screenPosition, int button = 0);
    // A press and a release at the centre of the rect on screen (through its canvas's
    // camera), delivered over the next two frames. False when the rect is not under a
    // canvas that is drawn.
    static bool TapCenterOf(const RectTransform* rect);
    // The centre of a rect in screen pixels through its canvas's camera.
    static Vector2 ScreenCenterOf(const RectTransform* rect);

    // A window event in frame pixels (y down from the top of a frame of this height).
    static void Feed(const WindowEvent& event, int frameHeight);
    // Applies queued events for this frame (the UI's Input phase calls it).
    static void BeginFrame();
    // Forgets all state and queued events.
    static void Reset();
    // Events still waiting for a later frame.
    static size_t Pending();
};

}  // namespace Engine
