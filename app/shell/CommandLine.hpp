#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/OptionReader.hpp"

namespace MovieQuiz {

// A tap the run performs by itself: at `seconds` of run time, on the object at `path`
// from a root object ("UIRoot/Canvas_Popup/UIPrivacyPopup/Content/AgreeBtn").
struct TimedTap {
    double seconds = 0;
    std::string path;
};

// A drag the run performs by itself: the pointer goes down at `seconds` of run time at
// `from`, moves in a straight line to `to` over kDragSeconds, and goes up there. Points
// are in the 720 x 1280 reference frame from its top-left corner (as a screenshot shows
// them), scaled to the screen.
struct TimedDrag {
    static constexpr double kDragSeconds = 0.3;
    double seconds = 0;
    float fromX = 0, fromY = 0, toX = 0, toY = 0;
};

// A picture of the frame the run saves by itself at `seconds` of run time.
struct TimedScreenshot {
    double seconds = 0;
    std::filesystem::path file;
};

// A screen size in pixels, "WxH" on the command line.
struct ScreenSize {
    int width = 0;
    int height = 0;
    std::string Text() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// What movie-quiz was asked to do. Paths are kept as given; nothing here touches files.
struct CommandLine {
    bool help = false;
    bool headless = false;
    std::optional<std::string> serverUrl;
    std::optional<std::filesystem::path> configFile;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assetsDir;
    std::optional<double> runForSeconds;
    std::vector<TimedTap> taps;                // in the order given
    std::vector<TimedScreenshot> screenshots;  // in the order given
    std::vector<TimedDrag> drags;              // in the order given
    // The scripted player: play this many questions, choosing with this seed (a fresh
    // one when not given), writing one JSON object per question to the log file.
    std::optional<int32_t> autoplayQuestions;
    std::optional<uint32_t> autoplaySeed;
    std::optional<std::filesystem::path> autoplayLog;
    // A folder for the screenshots of what the scripted player meets on its way (a guide
    // once its text has typed out, the page its tap opened).
    std::optional<std::filesystem::path> autoplayShots;
    // Headless only: game time runs this many times the real clock.
    std::optional<double> timeScale;
    // The tour: every page of a fresh install, one picture each, into this folder.
    std::optional<std::filesystem::path> tourDir;
    // The screen's size in pixels (headless frames, the window at start); none: the defaults.
    std::optional<ScreenSize> screen;

    // A real server was named: no embedded one is started.
    bool UsesRealServer() const { return configFile.has_value(); }
};

// A command line that cannot be run; the message says what is wrong with it (the error
// of the option grammar both programs share).
using UsageError = Cli::UsageError;

// Reads the arguments after the program name. Throws UsageError.
CommandLine ParseCommandLine(std::span<const std::string_view> args);

// The --help text.
std::string_view HelpText();

}  // namespace MovieQuiz
