#pragma once

#include <functional>

#include "engine/task/Cancellation.hpp"
#include "engine/task/Task.hpp"

namespace Engine {

// Which clock a delay counts in: game time (stops while timeScale is 0), unscaled frame
// time, or the live real-time clock.
enum class TimeKind : uint8_t { Scaled, Unscaled, Realtime };

// Every wait below resumes on the main thread in the frame-update phase (the
// end-of-frame one in its own phase) and never completes inline, except a WaitUntil or
// WaitWhile whose condition already holds. A cancelled token ends the wait with
// OperationCanceledException at once (already cancelled) or in the next frame-update.

// Ends in the first frame-update whose clock has passed now + seconds.
Task<> Delay(double seconds, TimeKind kind = TimeKind::Scaled, CancellationToken token = {});
Task<> Delay(double seconds, CancellationToken token);
// Called during frame F, ends in the frame-update of frame F + frames.
Task<> DelayFrame(int frames, CancellationToken token = {});
Task<> NextFrame(CancellationToken token = {});
// The condition is checked now and then once per frame-update; an exception it throws
// ends the wait with that exception.
Task<> WaitUntil(std::function<bool()> condition, CancellationToken token = {});
Task<> WaitWhile(std::function<bool()> condition, CancellationToken token = {});
// Ends in this frame's end-of-frame phase (the next frame's when that phase has begun).
Task<> WaitForEndOfFrame(CancellationToken token = {});

}  // namespace Engine
