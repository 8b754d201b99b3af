/*
 * Decides whether a run would have nothing to do and nowhere to show it, and if so rewrites the
 * parsed command line into a scripted demo. The ordinary headless, autoplay and screenshot options
 * carry the demo, so the rest of the program needs no special case.
 */
#include "app/shell/HeadlessDemo.hpp"

#include <array>
#include <string>

#include "app/shell/DisplaySetup.hpp"

namespace MovieQuiz {
namespace {

constexpr int32_t kDemoQuestions = 10;
// Screenshot times stay on the real clock, so the shot at 20 s shows about 80 s of game time.
constexpr double kDemoTimeScale = 4.0;
// Real seconds from the first frame: the loading page, then the quiz at a few points.
constexpr std::array<double, 4> kShotSeconds = {2.0, 20.0, 45.0, 80.0};

}  // namespace

bool WantsHeadlessDemo(const CommandLine& c) {
    return !c.headless && !c.autoplayQuestions && !c.tourDir && !c.runForSeconds && c.taps.empty() &&
           c.drags.empty() && c.screenshots.empty() && !NoDisplayReason().empty();
}

void SetUpHeadlessDemo(CommandLine& c, const std::filesystem::path& demoDir, std::ostream& console) {
    // Comes first because it throws when the folder cannot be made, which leaves the command line
    // untouched.
    std::filesystem::create_directories(demoDir);
    c.headless = true;
    c.autoplayQuestions = kDemoQuestions;
    c.timeScale = kDemoTimeScale;
    c.autoplayLog = demoDir / "transcript.jsonl";
    for (size_t i = 0; i < kShotSeconds.size(); ++i) {
        // Names count from 1: screen-1.png is taken at 2 s, screen-4.png at 80 s.
        c.screenshots.push_back(
            TimedScreenshot{kShotSeconds[i], demoDir / ("screen-" + std::to_string(i + 1) + ".png")});
    }
    console << "movie-quiz: " << NoDisplayReason() << ", so there is no window: the game runs headless.\n"
            << "It now plays a short demo by itself: " << kDemoQuestions << " questions at " << kDemoTimeScale
            << " times the normal pace, one line per question here, then it exits.\n"
            << "Transcript and screenshots go to " << demoDir.string() << "/\n"
            << "(For a window run it on a display, e.g. under Xvfb with DISPLAY set; "
            << "--headless --autoplay N plays longer; --help lists the options.)" << std::endl;
}

}  // namespace MovieQuiz
