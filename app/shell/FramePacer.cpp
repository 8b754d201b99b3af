#include "app/shell/FramePacer.hpp"

#include <algorithm>
#include <thread>

namespace MovieQuiz {

void FramePacer::WaitForNextFrame(int framesPerSecond) {
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / std::max(1, framesPerSecond)));
    const Clock::time_point now = Clock::now();
    if (!m_started) {
        m_started = true;
        m_due = now;
    }
    m_due += period;
    if (m_due < now - period) {
        m_due = now;  // more than a frame behind: do not rush to catch up
    }
    if (m_due > now) {
        std::this_thread::sleep_until(m_due);
    }
}

}  // namespace MovieQuiz
