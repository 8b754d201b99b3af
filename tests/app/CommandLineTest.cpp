/*
 * Fixes the contract of the command line: which options exist, how their values are read, which
 * combinations are refused and what the message then says. Parsing either returns a filled
 * CommandLine or throws UsageError, so the good lines are compared field by field and the bad ones
 * by a piece of their message. The last test covers the check of server base URLs, which reports a
 * problem as text and does not throw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/CommandLine.hpp"
#include "app/shell/ServerUrl.hpp"

namespace MovieQuiz {
namespace {

// Lets the tests write a line as a braced list. The views point at string literals, which live for
// the whole run.
CommandLine Parse(std::vector<std::string_view> args) {
    return ParseCommandLine(args);
}

TEST(CommandLine, NoArgumentsMeanAWindowAndTheEmbeddedServer) {
    const CommandLine c = Parse({});
    EXPECT_FALSE(c.help);
    // Options that were not given stay empty instead of holding a default value, so later code can
    // tell "not given" from any value a user might type.
    EXPECT_FALSE(c.headless);
    EXPECT_FALSE(c.UsesRealServer());
    EXPECT_FALSE(c.dataDir.has_value());
    EXPECT_FALSE(c.runForSeconds.has_value());
    EXPECT_TRUE(c.taps.empty());
    EXPECT_TRUE(c.screenshots.empty());
}

TEST(CommandLine, EveryOptionKeepsItsValueAndTimedOptionsRepeatInTheirOrder) {
    // Both spellings are mixed on purpose: "--name value" and "--name=value" must mean the same.
    const CommandLine c =
        Parse({"--headless", "--server", "https://quiz.example.com/prod", "--config=cfg/client.json",
               "--data-dir", "data", "--assets", "assets", "--run-for", "7.5", "--tap-at",
               "2:UIRoot/Canvas_Popup/A", "--tap-at=1.25:UIRoot/B:with:colons", "--screenshot-at",
               "0:first.PNG", "--screenshot-at", "3:shots/second.png"});
    EXPECT_TRUE(c.headless);
    EXPECT_EQ(c.serverUrl, "https://quiz.example.com/prod");
    EXPECT_EQ(c.configFile, std::filesystem::path("cfg/client.json"));
    EXPECT_TRUE(c.UsesRealServer());
    EXPECT_EQ(c.dataDir, std::filesystem::path("data"));
    EXPECT_EQ(c.assetsDir, std::filesystem::path("assets"));
    EXPECT_EQ(c.runForSeconds, 7.5);
    ASSERT_EQ(c.taps.size(), 2u);
    // The taps stay in the order given, 2 s before 1.25 s; they are not sorted by time.
    EXPECT_EQ(c.taps[0].seconds, 2.0);
    EXPECT_EQ(c.taps[0].path, "UIRoot/Canvas_Popup/A");
    EXPECT_EQ(c.taps[1].seconds, 1.25);
    // Only the first colon separates the time from the path, so object names may contain colons
    // themselves.
    EXPECT_EQ(c.taps[1].path, "UIRoot/B:with:colons");
    ASSERT_EQ(c.screenshots.size(), 2u);
    // The extension is accepted in capitals too, and the name keeps its spelling.
    EXPECT_EQ(c.screenshots[0].file, std::filesystem::path("first.PNG"));
    EXPECT_EQ(c.screenshots[1].seconds, 3.0);
}

TEST(CommandLine, TheScriptedPlayerTakesItsCountSeedLogAndTimeScale) {
    const CommandLine c = Parse({"--headless", "--autoplay", "20", "--seed=4294967295", "--autoplay-log",
                                 "run.jsonl", "--time-scale", "12.5", "--autoplay-shots", "shots"});
    EXPECT_EQ(c.autoplayQuestions, 20);
    // 4294967295 is 2^32 - 1, the largest seed allowed; the table of bad lines below holds the
    // next number, which is refused.
    EXPECT_EQ(c.autoplaySeed, 4294967295u);
    EXPECT_EQ(c.autoplayLog, std::filesystem::path("run.jsonl"));
    EXPECT_EQ(c.timeScale, 12.5);
    EXPECT_EQ(c.autoplayShots, std::filesystem::path("shots"));
    const CommandLine plain = Parse({"--autoplay", "1"});
    EXPECT_FALSE(plain.autoplaySeed.has_value()) << "a fresh seed is drawn at start";
    EXPECT_FALSE(plain.timeScale.has_value());
}

TEST(CommandLine, DragsKeepTheirTimeAndBothPointsInTheirOrder) {
    // A drag is written SECONDS:X1,Y1:X2,Y2 in pixels of the 720x1280 reference frame, and the
    // points may have fractions. Both drags must also end within --run-for: the later one starts
    // at 17 s, well before 20 s.
    const CommandLine c =
        Parse({"--drag-at", "17:60,430:660,430.5", "--drag-at=2.5:0,0:720,1280", "--run-for", "20"});
    ASSERT_EQ(c.drags.size(), 2u);
    EXPECT_EQ(c.drags[0].seconds, 17.0);
    EXPECT_EQ(c.drags[0].fromX, 60.0f);
    EXPECT_EQ(c.drags[0].fromY, 430.0f);
    EXPECT_EQ(c.drags[0].toX, 660.0f);
    EXPECT_EQ(c.drags[0].toY, 430.5f);
    EXPECT_EQ(c.drags[1].seconds, 2.5);
    // The far corner itself is allowed: the range of x is 0 to 720 and that of y is 0 to 1280,
    // ends included.
    EXPECT_EQ(c.drags[1].toX, 720.0f);
    EXPECT_EQ(c.drags[1].toY, 1280.0f);
}

TEST(CommandLine, TheTourTakesItsFolderAndAScreenSize) {
    const CommandLine c = Parse({"--headless", "--tour", "out", "--screen", "1080x2340"});
    EXPECT_EQ(c.tourDir, std::filesystem::path("out"));
    ASSERT_TRUE(c.screen.has_value());
    EXPECT_EQ(c.screen->width, 1080);
    EXPECT_EQ(c.screen->height, 2340);
    EXPECT_FALSE(Parse({"--headless"}).screen.has_value());
}

TEST(CommandLine, HelpWinsOverEverythingElse) {
    // The unknown option comes first, yet no error is thrown, so a user with a faulty line can
    // still ask for help.
    EXPECT_TRUE(Parse({"--bogus", "--help"}).help);
    EXPECT_TRUE(Parse({"-h"}).help);
}

TEST(CommandLine, BadLinesAreRefusedWithAMessageThatSaysWhy) {
    // Each case pairs a line with a piece of the message it must give. Numbers must use up the
    // whole text, so "5s" is refused, and "nan" and "inf" do not pass as numbers. A drag lasts 0.3
    // s, so one that starts at 1.8 s ends at 2.1 s, past a --run-for of 2. Other cases break rules
    // between options, such as --seed without --autoplay, although each option would be fine by
    // itself.
    const struct {
        std::vector<std::string_view> args;
        const char* message;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--data-dir="}, "--data-dir needs a value"},
        {{"--data-dir", "a", "--data-dir", "b"}, "--data-dir is given more than once"},
        {{"--run-for", "abc"}, "--run-for needs a number of seconds above 0, not 'abc'"},
        {{"--run-for", "0"}, "above 0"},
        {{"--run-for", "nan"}, "above 0"},
        {{"--run-for", "5s"}, "not '5s'"},
        {{"--run-for", "1", "--run-for", "2"}, "--run-for is given more than once"},
        {{"--tap-at", "2"}, "--tap-at needs SECONDS:OBJECT/PATH, not '2'"},
        {{"--tap-at", "2:"}, "--tap-at needs SECONDS:OBJECT/PATH"},
        {{"--tap-at", "-1:A"}, "--tap-at needs a number of seconds, not '-1'"},
        {{"--tap-at", "1:A//B"}, "is not an object path"},
        {{"--tap-at", "1:/A"}, "is not an object path"},
        {{"--screenshot-at", "1:shot.jpg"}, "'shot.jpg' must be a .png file"},
        {{"--screenshot-at", "shot.png"}, "--screenshot-at needs SECONDS:FILE.png"},
        {{"--drag-at", "1:10,10"}, "--drag-at needs SECONDS:X1,Y1:X2,Y2"},
        {{"--drag-at", "1:10:20,20"}, "needs points X,Y, not '10'"},
        {{"--drag-at", "1:10,10:800,20"}, "inside the 720x1280 reference frame, not '800,20'"},
        {{"--drag-at", "1:-5,10:20,20"}, "not '-5,10'"},
        {{"--drag-at", "1:a,b:20,20"}, "not 'a,b'"},
        {{"--drag-at", "x:1,1:2,2"}, "--drag-at needs a number of seconds"},
        {{"--run-for", "2", "--drag-at", "1.8:1,1:2,2"}, "does not end before the end of --run-for"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--server", "https://quiz.example.com/prod"}, "--server needs --config FILE"},
        {{"--server", "http://quiz.example.com/prod", "--config", "c.json"}, "plain http is only allowed"},
        {{"--server", "ftp://quiz.example.com", "--config", "c.json"}, "must start with https://"},
        {{"--run-for", "1", "--tap-at", "2:A"}, "--tap-at 'A' comes after the end of --run-for"},
        {{"--run-for", "1", "--screenshot-at", "1.5:a.png"}, "comes after the end of --run-for"},
        {{"--autoplay", "0"}, "--autoplay needs a number of questions from 1, not '0'"},
        {{"--autoplay", "ten"}, "not 'ten'"},
        {{"--autoplay", "3", "--autoplay", "4"}, "--autoplay is given more than once"},
        {{"--seed", "7"}, "--seed needs --autoplay N"},
        {{"--autoplay-log", "a.jsonl"}, "--autoplay-log needs --autoplay N"},
        {{"--autoplay-shots", "shots"}, "--autoplay-shots needs --autoplay N"},
        {{"--autoplay", "3", "--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--autoplay", "3", "--seed", "4294967296"}, "not '4294967296'"},
        {{"--time-scale", "10"}, "--time-scale needs --headless"},
        {{"--headless", "--time-scale", "0"}, "--time-scale needs a factor above 0 and at most 100"},
        {{"--headless", "--time-scale", "inf"}, "not 'inf'"},
        {{"--headless", "--time-scale", "1000"}, "at most 100"},
        {{"--screen", "720"}, "--screen needs WIDTHxHEIGHT in pixels (720x1280), not '720'"},
        {{"--screen", "720x"}, "--screen needs WIDTHxHEIGHT with sides of 64 to 8192 pixels"},
        {{"--screen", "10x1280"}, "not '10'"},
        {{"--screen", "720x1280", "--screen", "720x1280"}, "--screen is given more than once"},
        {{"--tour", "out", "--autoplay", "3"}, "--tour plays by itself"},
        {{"--tour", "out", "--config", "c.json"}, "--tour plays against the embedded server"},
    };
    for (const auto& c : cases) {
        try {
            Parse(c.args);
            // Both failure messages print args.front(), so every case needs at least one argument;
            // front() of an empty vector is undefined behaviour.
            ADD_FAILURE() << "accepted: " << c.args.front();
        } catch (const UsageError& e) {
            // Only a part of the message is compared, so the wording around it may change freely.
            // An exception of another type is not caught here and fails the test, which keeps
            // UsageError the only way to refuse a line.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.args.front() << ": " << e.what();
        }
    }
}

TEST(ServerUrl, OnlyUsableBaseUrlsPass) {
    const struct {
        const char* url;
        const char* problem;  // "" when usable
    } cases[] = {
        {"https://quiz.example.com/prod", ""},
        {"https://quiz.example.com", ""},
        {"http://127.0.0.1:8787/prod", ""},
        {"http://localhost:8787/prod", ""},
        {"http://[::1]:8787/prod", ""},
        {"http://10.0.0.2:8787/prod", "plain http is only allowed to this machine"},
        {"https://quiz.example.com/prod/", "must not end with '/'"},
        {"https://quiz.example.com/prod?x=1", "plain stage path"},
        {"https://quiz.example.com/../prod", "plain stage path"},
        {"https:///prod", "needs a host name"},
        {"https://user@quiz.example.com/prod", "needs a host name"},
        {"quiz.example.com/prod", "must start with https://"},
    };
    for (const auto& c : cases) {
        const std::string problem = ServerUrlProblem(c.url);
        // Usable URLs need a branch of their own with an exact comparison: find("") succeeds at
        // position 0 in any string, so the search below would accept whatever problem was
        // reported.
        if (c.problem[0] == '\0') {
            EXPECT_EQ(problem, "") << c.url;
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.url << ": " << problem;
        }
    }
}

}  // namespace
}  // namespace MovieQuiz
