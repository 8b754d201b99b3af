#pragma once

#include <coroutine>
#include <cstddef>

namespace Engine {

// Resumes awaiting coroutines on the main thread. It runs in the frame-update phase
// (right after the main-thread queue): first what became ready since the last frame,
// then due delays (scaled, unscaled, real time), frame counts and WaitUntil/WaitWhile
// conditions, then what those resumptions made ready. A second pass at the end of the
// phase picks up completions made by later frame-update hooks. End-of-frame waits
// resume in the end-of-frame phase. Waits registered while a pass runs are looked at
// from the next frame on, so a loop of zero-length waits cannot stall a frame.
class TaskScheduler {
public:
    // Queues a coroutine to resume in the next frame-update pass (the current one when
    // it runs now). From another thread it goes through MainThread::Post.
    static void Enqueue(std::coroutine_handle<> coroutine);
    // True when a finished task may hand control straight to its awaiter: in the
    // frame-update phase, or while end-of-frame waits resume.
    static bool CanResumeInline();
    // Waits the scheduler holds: delays, frame waits, conditions, end-of-frame and
    // ready coroutines. For tests and diagnostics.
    static size_t PendingCount();
    // For test fixtures: ends every pending wait with OperationCanceledException (the
    // awaiting coroutines unwind and free their frames) and runs what that makes ready,
    // so one test's waits cannot leak into the next. Call it in TearDown.
    static void ResetForTests();
};

}  // namespace Engine
