/*
 * Turns the program's arguments into a CommandLine, or throws a UsageError that names the option
 * at fault. Small parsers each check one value format, and ParseCommandLine registers them as
 * handlers that write into the result while the reader walks the arguments. Rules that involve
 * several options run after that walk, since options may come in any order. The result is
 * therefore consistent when it is returned, except that a help request returns early with nothing
 * else filled in.
 */
#include "app/shell/CommandLine.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "app/cli/OptionReader.hpp"
#include "app/shell/ServerUrl.hpp"

namespace MovieQuiz {
namespace {

using Cli::Quoted;

// A number of seconds: finite, not negative (and above zero when `positive`).
double ParseSeconds(std::string_view option, std::string_view text, bool positive) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "1.5s" parses as 1.5 and is
    // refused only because rest is not at the end. It also reads "inf" and "nan", which isfinite
    // turns away.
    const bool ok = !text.empty() && error == std::errc() && rest == end && std::isfinite(value) &&
                    (positive ? value > 0 : value >= 0);
    if (!ok) {
        throw UsageError(std::string(option) + " needs a number of seconds" + (positive ? " above 0" : "") +
                         ", not " + Quoted(text));
    }
    return value;
}

// "SECONDS:REST" of the timed options; REST may itself hold colons.
std::pair<double, std::string> SplitTimed(std::string_view option, std::string_view text,
                                          std::string_view restName) {
    // Only the first colon splits: "2:10,20:30,40" gives 2 and "10,20:30,40". An empty REST is
    // refused here, and an empty SECONDS by ParseSeconds, so callers get a non-empty string and a
    // time of 0 or more.
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || colon + 1 == text.size()) {
        throw UsageError(std::string(option) + " needs SECONDS:" + std::string(restName) + ", not " +
                         Quoted(text));
    }
    return {ParseSeconds(option, text.substr(0, colon), false), std::string(text.substr(colon + 1))};
}

TimedTap ParseTap(std::string_view text) {
    auto [seconds, path] = SplitTimed("--tap-at", text, "OBJECT/PATH");
    // front() and back() need a non-empty path, which SplitTimed guarantees. "/UIRoot", "UIRoot/"
    // and "UIRoot//Content" are each refused for an empty name.
    const bool emptySegment =
        path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos;
    if (emptySegment) {
        throw UsageError("--tap-at: " + Quoted(path) +
                         " is not an object path (names from a root object, separated by '/')");
    }
    return TimedTap{seconds, std::move(path)};
}

// "X,Y" of a drag: two finite numbers inside the 720 x 1280 reference frame.
std::pair<float, float> ParsePoint(std::string_view text, std::string_view whole) {
    const auto comma = text.find(',');
    // Limits are inclusive: x may be 720 and y 1280, but 720.5 fails as an x. The lambda keeps
    // `whole` for the message, so the user sees the full drag next to the bad point.
    auto number = [&](std::string_view part, float limit) {
        float value = 0;
        const char* end = part.data() + part.size();
        const auto [rest, error] = std::from_chars(part.data(), end, value);
        if (part.empty() || error != std::errc() || rest != end || !std::isfinite(value) || value < 0 ||
            value > limit) {
            throw UsageError("--drag-at: " + Quoted(whole) +
                             " needs points X,Y inside the 720x1280 reference frame, not " + Quoted(text));
        }
        return value;
    };
    // This must come before the split below, because npos + 1 wraps to 0. A second comma needs no
    // check of its own: "1,2,3" leaves "2,3" as y, which does not parse to its end.
    if (comma == std::string_view::npos) {
        throw UsageError("--drag-at: " + Quoted(whole) + " needs points X,Y, not " + Quoted(text));
    }
    return {number(text.substr(0, comma), 720.0f), number(text.substr(comma + 1), 1280.0f)};
}

TimedDrag ParseDrag(std::string_view text) {
    auto [seconds, points] = SplitTimed("--drag-at", text, "X1,Y1:X2,Y2");
    // SplitTimed has removed the time, so this colon separates the two points. For "5:10,20:30,40"
    // they are "10,20" and "30,40"; a further colon would end up in the second point and fail
    // there as a number.
    const auto colon = points.find(':');
    if (colon == std::string::npos) {
        throw UsageError("--drag-at needs SECONDS:X1,Y1:X2,Y2, not " + Quoted(text));
    }
    const auto [fromX, fromY] = ParsePoint(std::string_view(points).substr(0, colon), text);
    const auto [toX, toY] = ParsePoint(std::string_view(points).substr(colon + 1), text);
    return TimedDrag{seconds, fromX, fromY, toX, toY};
}

TimedScreenshot ParseScreenshot(std::string_view text) {
    auto [seconds, file] = SplitTimed("--screenshot-at", text, "FILE.png");
    // Only this copy of the extension is lowered, so "Shot.PNG" is accepted and keeps its
    // spelling. A file called just ".png" has no extension in std::filesystem and is refused.
    std::string extension = std::filesystem::path(file).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension != ".png") {
        throw UsageError("--screenshot-at: " + Quoted(file) + " must be a .png file");
    }
    return TimedScreenshot{seconds, std::filesystem::path(file)};
}

// A whole number in [min, max].
int64_t ParseWhole(std::string_view option, std::string_view text, int64_t min, int64_t max,
                   std::string_view what) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    // Digits beyond int64_t set `error`, and a fraction such as "1.5" stops before the end.
    // Callers pass bounds that fit their own type, which is what makes their narrowing casts
    // lossless.
    if (text.empty() || error != std::errc() || rest != end || value < min || value > max) {
        throw UsageError(std::string(option) + " needs " + std::string(what) + ", not " + Quoted(text));
    }
    return value;
}

// "WxH": each side a whole number of pixels from 64 to 8192.
ScreenSize ParseScreen(std::string_view option, std::string_view text) {
    // Only a lowercase x separates the sides. In "720x1280x2" the second side becomes "1280x2" and
    // ParseWhole refuses it.
    const auto x = text.find('x');
    if (x == std::string_view::npos) {
        throw UsageError(std::string(option) + " needs WIDTHxHEIGHT in pixels (720x1280), not " +
                         Quoted(text));
    }
    const auto side = [&](std::string_view part) {
        return static_cast<int>(
            ParseWhole(option, part, 64, 8192, "WIDTHxHEIGHT with sides of 64 to 8192 pixels (720x1280)"));
    };
    return ScreenSize{side(text.substr(0, x)), side(text.substr(x + 1))};
}

// Every scheduled action must fall inside the run, or it would silently never happen.
void CheckAgainstRunLength(const CommandLine& c) {
    // Without --run-for there is no end to compare with, so any time is accepted.
    if (!c.runForSeconds) {
        return;
    }
    const double end = *c.runForSeconds;
    for (const TimedTap& tap : c.taps) {
        if (tap.seconds > end) {
            throw UsageError("--tap-at " + Quoted(tap.path) + " comes after the end of --run-for");
        }
    }
    for (const TimedDrag& drag : c.drags) {
        // A drag has to finish, not just start, within the run: with --run-for 10, one at 9.5 ends
        // at 9.8 and passes, while one at 9.8 would end at 10.1 and is refused. Taps and
        // screenshots may fall exactly on the end.
        if (drag.seconds + TimedDrag::kDragSeconds > end) {
            throw UsageError("--drag-at " + std::to_string(drag.seconds) +
                             " does not end before the end of --run-for");
        }
    }
    for (const TimedScreenshot& shot : c.screenshots) {
        if (shot.seconds > end) {
            throw UsageError("--screenshot-at " + Quoted(shot.file.string()) +
                             " comes after the end of --run-for");
        }
    }
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string_view> args) {
    CommandLine c;
    // Help wins over the rest of the line: no other option is parsed or checked, so the caller
    // must look at `help` before using the other fields.
    if (Cli::OptionReader::AsksForHelp(args)) {
        c.help = true;
        return c;
    }

    // Each option may be given once unless it is one of the repeatable timed options.
    auto once = [](auto& target) {
        // The handler holds a reference to a field of `c`, so it must not outlive this function.
        // Going through std::string lets the same lambda fill both the string and the path fields.
        return [&target](std::string_view option, std::string_view value) {
            if (target.has_value()) {
                throw UsageError(std::string(option) + " is given more than once");
            }
            if (value.empty()) {
                throw UsageError(std::string(option) + " needs a value");
            }
            target = std::string(value);
        };
    };
    Cli::OptionReader reader;
    reader.Flag("--headless", c.headless);
    reader.Valued("--server", once(c.serverUrl));
    reader.Valued("--config", once(c.configFile));
    reader.Valued("--data-dir", once(c.dataDir));
    reader.Valued("--assets", once(c.assetsDir));
    reader.Valued("--run-for", [&c](std::string_view option, std::string_view value) {
        // The numeric options repeat this check themselves because `once` stores text and would
        // skip their parsing.
        if (c.runForSeconds) {
            throw UsageError(std::string(option) + " is given more than once");
        }
        c.runForSeconds = ParseSeconds(option, value, true);
    });
    reader.Valued("--autoplay", [&c](std::string_view option, std::string_view value) {
        if (c.autoplayQuestions) {
            throw UsageError(std::string(option) + " is given more than once");
        }
        c.autoplayQuestions =
            static_cast<int32_t>(ParseWhole(option, value, 1, 1000000, "a number of questions from 1"));
    });
    reader.Valued("--seed", [&c](std::string_view option, std::string_view value) {
        if (c.autoplaySeed) {
            throw UsageError(std::string(option) + " is given more than once");
        }
        // The upper bound is compared as int64_t, so 4294967295 is accepted and 4294967296 refused
        // instead of wrapping to 0. Seed 0 is a real choice; a missing seed is the empty optional.
        c.autoplaySeed = static_cast<uint32_t>(
            ParseWhole(option, value, 0, UINT32_MAX, "a whole number from 0 to 4294967295"));
    });
    reader.Valued("--autoplay-log", once(c.autoplayLog));
    reader.Valued("--autoplay-shots", once(c.autoplayShots));
    reader.Valued("--time-scale", [&c](std::string_view option, std::string_view value) {
        if (c.timeScale) {
            throw UsageError(std::string(option) + " is given more than once");
        }
        double scale = 0;
        const char* end = value.data() + value.size();
        const auto [rest, error] = std::from_chars(value.data(), end, scale);
        // Factors below 1 are allowed and slow the game down: at 0.5, ten seconds of game time
        // take twenty real ones.
        if (value.empty() || error != std::errc() || rest != end || !std::isfinite(scale) || scale <= 0 ||
            scale > 100) {
            throw UsageError(std::string(option) + " needs a factor above 0 and at most 100, not " +
                             Quoted(value));
        }
        c.timeScale = scale;
    });
    reader.Valued("--tour", once(c.tourDir));
    reader.Valued("--screen", [&c](std::string_view option, std::string_view value) {
        if (c.screen) {
            throw UsageError(std::string(option) + " is given more than once");
        }
        c.screen = ParseScreen(option, value);
    });
    reader.Valued("--tap-at",
                  [&c](std::string_view, std::string_view value) { c.taps.push_back(ParseTap(value)); });
    reader.Valued("--drag-at",
                  [&c](std::string_view, std::string_view value) { c.drags.push_back(ParseDrag(value)); });
    reader.Valued("--screenshot-at", [&c](std::string_view, std::string_view value) {
        c.screenshots.push_back(ParseScreenshot(value));
    });
    // The handlers above fill `c` during this call; the checks that follow compare fields with
    // each other and need the finished set.
    reader.Read(args);

    if (c.serverUrl) {
        // This makes --server imply --config, which is why UsesRealServer can look at configFile
        // alone.
        if (!c.configFile) {
            throw UsageError("--server needs --config FILE with that server's settings (salts and key)");
        }
        if (const std::string problem = ServerUrlProblem(*c.serverUrl); !problem.empty()) {
            throw UsageError("--server " + Quoted(*c.serverUrl) + ": " + problem);
        }
    }
    if ((c.autoplaySeed || c.autoplayLog || c.autoplayShots) && !c.autoplayQuestions) {
        // When several of these are given, the message names the first in this order: seed, log,
        // shots.
        const char* option = c.autoplaySeed  ? "--seed"
                             : c.autoplayLog ? "--autoplay-log"
                                             : "--autoplay-shots";
        throw UsageError(std::string(option) + " needs --autoplay N");
    }
    if (c.timeScale && !c.headless) {
        throw UsageError("--time-scale needs --headless (a window runs in real time)");
    }
    // Together with the check above this also keeps --seed, --autoplay-log and --autoplay-shots
    // away from a tour, as they require --autoplay.
    if (c.tourDir && c.autoplayQuestions) {
        throw UsageError("--tour plays by itself: it cannot be given with --autoplay");
    }
    if (c.tourDir && c.UsesRealServer()) {
        throw UsageError(
            "--tour plays against the embedded server (it stops it and moves its clock): "
            "it cannot be given with --config");
    }
    CheckAgainstRunLength(c);
    return c;
}

}  // namespace MovieQuiz
