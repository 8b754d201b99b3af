#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Clock.hpp"

namespace Engine {

// The phases of one frame, in the order they run.
enum class FramePhase : uint8_t {
    Input,        // poll window / test input
    Update,       // component Start + Update
    FrameUpdate,  // main-thread posts, then awaiting tasks and timers resume
    Tweens,       // tweens and animations step
    LateUpdate,   // component LateUpdate
    EndOfFrame,   // deferred destroys, "end of frame" continuations
    Render,       // draw
};

// Runs frames. Subsystems hook into a phase once (usually on first use); within a
// phase hooks run by ascending order, then by registration. A hook added while its
// phase is being walked still runs in this frame when it sorts after the hook that is
// running; a removed hook never runs again.
class FrameLoop {
public:
    using HookId = uint64_t;

    static FrameLoop& Instance();

    // Replaces the clock (tests install a ManualClock) and restarts Time at the
    // clock's current value with frame count 0.
    void SetClock(std::shared_ptr<Clock> clock);
    Clock& GetClock() const { return *m_clock; }
    // The manual clock when one is installed, else nullptr.
    ManualClock* GetManualClock() const;

    HookId AddHook(FramePhase phase, int order, std::function<void()> hook);
    void RemoveHook(HookId id);

    // Runs one whole frame on the calling thread, which becomes the main thread.
    void RunFrame();
    // Test helper: advances the manual clock by dt and runs a frame.
    void Step(double dt);

    // True while RunFrame is inside the given phase.
    bool InPhase(FramePhase phase) const;

private:
    FrameLoop();
    struct Impl;
    std::shared_ptr<Clock> m_clock;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace Engine
