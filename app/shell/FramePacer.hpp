#pragma once

#include <chrono>

namespace MovieQuiz {

// Keeps frames at the target rate by sleeping out the rest of each frame's time (no
// busy wait). A frame that runs late starts the next one at once; after a stall the
// schedule starts afresh instead of rushing frames to catch up.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Sleeps until the next frame is due at `framesPerSecond`.
    void WaitForNextFrame(int framesPerSecond);

private:
    Clock::time_point m_due{};
    bool m_started = false;
};

}  // namespace MovieQuiz
