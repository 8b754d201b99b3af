/*
 * Turns queued pointer events into button and position state that stays fixed for a frame. Window
 * events and simulated ones enter the same queue, and nothing changes for readers until BeginFrame
 * applies them. It must therefore run once per frame, before code that asks for presses or
 * releases.
 */
#include "engine/ui/Input.hpp"

#include <deque>

#include "engine/render/Renderer.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/RectTransformUtility.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UIRuntime.hpp"

namespace Engine {

namespace {

constexpr int kButtons = 3;

struct Queued {
    enum class Kind { Down, Up, Move } kind;
    Vector2 position;
    // Ignored for moves, which carry 0.
    int button;
};

struct InputState {
    bool held[kButtons] = {false, false, false};
    bool down[kButtons] = {false, false, false};
    bool up[kButtons] = {false, false, false};
    Vector2 position;
    std::deque<Queued> queue;
};

InputState& State() {
    static InputState state;
    return state;
}

// Guards the arrays twice: queries for an unknown button answer false, and such presses and
// releases are never queued, so BeginFrame can index by button without checking.
bool ValidButton(int b) {
    return b >= 0 && b < kButtons;
}

}  // namespace

bool Input::GetMouseButton(int button) {
    return ValidButton(button) && State().held[button];
}
bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && State().down[button];
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && State().up[button];
}
Vector3 Input::mousePosition() {
    return {State().position.x, State().position.y, 0};
}
int Input::touchCount() {
    return State().held[0] ? 1 : 0;
}

void Input::SimulatePointerDown(Vector2 p, int button) {
    UIRuntime::Ensure();
    if (ValidButton(button)) {
        State().queue.push_back({Queued::Kind::Down, p, button});
    }
}

void Input::SimulatePointerMove(Vector2 p) {
    UIRuntime::Ensure();
    State().queue.push_back({Queued::Kind::Move, p, 0});
}

void Input::SimulatePointerUp(Vector2 p, int button) {
    UIRuntime::Ensure();
    if (ValidButton(button)) {
        State().queue.push_back({Queued::Kind::Up, p, button});
    }
}

Vector2 Input::ScreenCenterOf(const RectTransform* rect) {
    if (rect == nullptr) {
        return {};
    }
    const Canvas* canvas = rect->GetComponentInParent<Canvas>();
    const Camera* camera = canvas != nullptr ? canvas->eventCamera() : nullptr;
    const Vector3 world = rect->TransformPoint(Vector3(rect->rect().center()));
    return RectTransformUtility::WorldToScreenPoint(camera, world);
}

// Queues a whole tap, which takes two BeginFrame calls to play out: the first applies the move and
// the press, the second the release. True means the tap was queued, not that anything was hit.
bool Input::TapCenterOf(const RectTransform* rect) {
    if (rect == nullptr || rect->GetComponentInParent<Canvas>() == nullptr) {
        return false;
    }
    const Vector2 p = ScreenCenterOf(rect);
    SimulatePointerMove(p);
    SimulatePointerDown(p);
    SimulatePointerUp(p);
    return true;
}

void Input::Feed(const WindowEvent& event, int frameHeight) {
    // Window y grows downwards and input y upwards, so y = 100 in a frame 600 high becomes 500.
    const Vector2 p{event.x, static_cast<float>(frameHeight) - event.y};
    switch (event.kind) {
        case WindowEvent::Kind::PointerDown:
            SimulatePointerDown(p, event.button);
            break;
        case WindowEvent::Kind::PointerUp:
            SimulatePointerUp(p, event.button);
            break;
        case WindowEvent::Kind::PointerMove:
            SimulatePointerMove(p);
            break;
        default:
            break;
    }
}

void Input::BeginFrame() {
    InputState& s = State();
    for (int b = 0; b < kButtons; ++b) {
        // Presses and releases last one frame, while held carries over.
        s.down[b] = false;
        s.up[b] = false;
    }
    bool changed[kButtons] = {false, false, false};
    while (!s.queue.empty()) {
        // Copied, because the position is still read after the entry is popped.
        const Queued q = s.queue.front();
        if (q.kind != Queued::Kind::Move) {
            if (changed[q.button]) {
                // Stopping here, not skipping ahead, keeps later moves and other buttons in order.
                // Without it a quick press and release would fall in one frame and the button
                // would never be seen as held.
                break;  // a second change of this button waits for the next frame
            }
            const bool press = q.kind == Queued::Kind::Down;
            if (s.held[q.button] == press) {
                s.queue.pop_front();  // no change (a repeated press or a stray release)
                s.position = q.position;
                continue;
            }
            s.held[q.button] = press;
            (press ? s.down : s.up)[q.button] = true;
            changed[q.button] = true;
        }
        s.position = q.position;
        s.queue.pop_front();
    }
}

void Input::Reset() {
    // Also drops waiting events and lets go of held buttons without reporting a release.
    State() = InputState{};
}

size_t Input::Pending() {
    return State().queue.size();
}

}  // namespace Engine
