#pragma once

#include <cstddef>
#include <filesystem>
#include <utility>
#include <vector>

#include "app/shell/CommandLine.hpp"

namespace Engine {
class Renderer;
}

namespace MovieQuiz {

// The taps and screenshots of the command line, done when their time comes. Taps go in
// before the frame that reaches their time (through the input, as a player's would);
// screenshots are taken of that frame once it is drawn. Main thread.
class Automation {
public:
    Automation(std::vector<TimedTap> taps, std::vector<TimedScreenshot> screenshots,
               std::vector<TimedDrag> drags = {});

    // `now`: run time of the frame about to run.
    void BeforeFrame(double now);
    void AfterFrame(double now, const Engine::Renderer& renderer);
    // True when the frame at `now` is to be saved as a screenshot.
    bool ScreenshotDue(double now) const {
        return m_nextScreenshot < m_screenshots.size() && m_screenshots[m_nextScreenshot].seconds <= now;
    }

    // Saves the next frame (the one about to run) to `file` as well, as a screenshot of
    // the command line would be (the scripted player's sights).
    void ScreenshotThisFrame(std::filesystem::path file) {
        m_screenshots.insert(m_screenshots.begin() + static_cast<std::ptrdiff_t>(m_nextScreenshot),
                             TimedScreenshot{0.0, std::move(file)});
    }

    // True when a screenshot could not be saved (the run then ends with exit code 1).
    bool failed() const { return m_failed; }

private:
    std::vector<TimedTap> m_taps;                // by time, then command-line order
    std::vector<TimedScreenshot> m_screenshots;  // by time, then command-line order
    // A drag under way: it started at `started` (run time).
    struct RunningDrag {
        TimedDrag drag;
        double started = 0;
    };
    void StepDrags(double now);

    std::vector<TimedDrag> m_drags;  // by time, then command-line order
    std::vector<RunningDrag> m_running;
    size_t m_nextDrag = 0;
    size_t m_nextTap = 0;
    size_t m_nextScreenshot = 0;
    bool m_failed = false;
};

}  // namespace MovieQuiz
