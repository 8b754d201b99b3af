#pragma once

#include <functional>

namespace Engine {

// The only way another thread hands work to the game. Posted work runs on the main
// thread in the frame-update phase, in posting order per thread. Work posted while
// the queue drains runs in the next frame, so a post loop cannot stall a frame.
class MainThread {
public:
    static void Post(std::function<void()> work);
    // True on the thread that runs the frame loop (or, before the first frame, the
    // thread that first asked).
    static bool IsMainThread();
    // Makes the calling thread the main thread (the frame loop does this each frame).
    static void BindToCurrentThread();
    // Runs what is queued now; the frame loop calls it. Exceptions are logged.
    static void Drain();
    // Number of items waiting (for tests and diagnostics).
    static size_t Pending();
};

}  // namespace Engine
