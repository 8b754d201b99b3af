/*
 * Runs the whole program with its autoplay option and judges it by exit code, console text and a
 * JSON-lines log of the questions played. Each run gets its own sandbox, so it starts from a fresh
 * install with empty balances. The tests follow cash and coins from line to line of the log, which
 * pins each change to one question or one visit. The remaining tests cover repeatability by seed
 * and a server that cannot be reached.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/ProgramSandbox.hpp"

// The scripted player plays whole questions of the real game, headless, against the
// embedded server and the device host, from a fresh install (the consent popup first).
namespace E2E {
namespace {

using Json = nlohmann::ordered_json;

// A device whose ads are short, so that the videos the player watches take moments.
void WriteQuickAdsDevice(const ProgramSandbox& sandbox, double duration = 0.5) {
    // The program has not run yet and an ofstream makes no folders, so the data directory is
    // created here.
    std::filesystem::create_directories(sandbox.DataDir());
    const Json quick = {
        {"load_delay", 0.2}, {"show_delay", 0.05}, {"duration", duration}, {"close_delay", 0.1}};
    const Json profile = {
        {"ads", {{"init_delay", 0.2}, {"kinds", {{"rewarded_video", quick}, {"interstitial", quick}}}}}};
    std::ofstream(sandbox.DataDir() / "device.json") << profile.dump(2);
}

// A log that was never written gives an empty list, which the size check on the log then reports.
std::vector<Json> JsonLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<Json> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(Json::parse(line));
    }
    return lines;
}

std::vector<std::string> ConsoleQuestionLines(const std::string& out) {
    std::istringstream in(out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // rfind with position 0 can match only at the start of the line, so it works as a
        // starts-with test. The closing line "autoplay: 20 questions played" is not counted,
        // because its number comes before the word.
        if (line.rfind("autoplay: question ", 0) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST(MovieQuizAutoplay, PlaysTwentyQuestionsFromAFreshInstallAndBalancesGrowOnlyByTheRewards) {
    ProgramSandbox sandbox;
    WriteQuickAdsDevice(sandbox);
    const std::filesystem::path log = sandbox.Root() / "autoplay.jsonl";
    // The fixed seed keeps the choice of buttons the same from run to run, so the later check for
    // both right and wrong answers does not depend on luck.
    const ProgramResult r = sandbox.Run({"--headless", "--autoplay", "20", "--seed", "1", "--time-scale",
                                         "10", "--autoplay-log", log.string()},
                                        120);
    ASSERT_EQ(r.exitCode, 0) << r.All();

    const std::vector<Json> played = JsonLines(log);
    ASSERT_EQ(played.size(), 20u);
    EXPECT_EQ(ConsoleQuestionLines(r.out).size(), 20u) << r.out;
    EXPECT_NE(r.out.find("autoplay: 20 questions played"), std::string::npos) << r.out;

    // Both balances start at 0, so the first log line already has to show exactly its own reward.
    int64_t cash = 0;
    int64_t coins = 0;
    int rights = 0;
    int previousQuestion = 0;
    for (size_t i = 0; i < played.size(); ++i) {
        const Json& q = played[i];
        for (const char* field : {"question", "button", "right", "reward_fen", "cash_fen", "coins"}) {
            // Stops the test on a missing field, because operator[] on a const Json must not be
            // used with an absent key.
            ASSERT_TRUE(q.contains(field)) << field << " missing in " << q.dump();
        }
        const int button = q["button"].get<int>();
        EXPECT_TRUE(button >= 1 && button <= 4) << q.dump();
        const int question = q["question"].get<int>();
        // A question may come up again or be followed by the next one, but none is skipped: after
        // 4 only 4 or 5 is accepted.
        EXPECT_TRUE(question == previousQuestion || question == previousQuestion + 1) << q.dump();
        previousQuestion = question;
        const int64_t reward = q["reward_fen"].get<int64_t>();
        if (q["right"].get<bool>()) {
            ++rights;
            EXPECT_GT(reward, 0) << q.dump();
        } else {
            EXPECT_EQ(reward, 0) << q.dump();
        }
        // With 120 in cash and a reward of 30, the line has to say 150. Money from any other
        // source, or a reward booked twice, breaks the sum.
        EXPECT_EQ(q["cash_fen"].get<int64_t>(), cash + reward) << "line " << i + 1 << ": " << q.dump();
        // Questions pay no coins, so this balance stays where the previous line left it.
        EXPECT_EQ(q["coins"].get<int64_t>(), coins) << q.dump();
        // Carries on from the logged value, not the expected one, so a single wrong line fails
        // once instead of failing all that follow.
        cash = q["cash_fen"].get<int64_t>();
        coins = q["coins"].get<int64_t>();
    }
    EXPECT_GT(rights, 0);
    EXPECT_LT(rights, 20) << "a random player gets some wrong";
    // The step check above would also accept 0 for the first line, so the starting number is
    // pinned here.
    EXPECT_EQ(played.front()["question"], 1);
}

std::vector<std::string> LinesWith(const std::string& text, const std::vector<std::string>& needles) {
    std::istringstream in(text);
    std::vector<std::string> found;
    for (std::string line; std::getline(in, line);) {
        for (const std::string& needle : needles) {
            if (line.find(needle) != std::string::npos) {
                found.push_back(line);
                // Keeps a line once even when several needles match it, so the size of the result
                // is a number of lines.
                break;
            }
        }
    }
    return found;
}

// A hundred questions with a round through the other tabs every 25: the economy holds
// (each question adds exactly its reward, the client ends with the server's ledger), every
// visit reaches each page, and nothing on the way is an error or a missing page or asset.
TEST(MovieQuizAutoplay, PlaysAHundredQuestionsWithTabVisitsAndEndsWithTheServersBalances) {
    ProgramSandbox sandbox;
    WriteQuickAdsDevice(sandbox, 0.2);
    const std::filesystem::path log = sandbox.Root() / "autoplay.jsonl";
    const ProgramResult r = sandbox.Run({"--headless", "--autoplay", "100", "--seed", "3", "--time-scale",
                                         "30", "--autoplay-log", log.string()},
                                        280);
    ASSERT_EQ(r.exitCode, 0) << r.All();
    EXPECT_EQ(ConsoleQuestionLines(r.out).size(), 100u);
    // Compared with an empty list instead of asking empty(), so that a failure prints the
    // offending lines.
    EXPECT_EQ(LinesWith(r.All(), {"[Error]", "No asset at", "No loader reads", "did not open"}),
              std::vector<std::string>{});
    // The needle stops before the verdict, so a line reporting anything other than agreement is
    // found as well and fails the prefix check below.
    const std::vector<std::string> agree = LinesWith(r.out, {"autoplay: balances "});
    ASSERT_EQ(agree.size(), 1u) << r.out;
    EXPECT_EQ(agree[0].rfind("autoplay: balances agree: ", 0), 0u) << agree[0];

    int64_t cash = 0;
    int64_t coins = 0;
    std::vector<int> visitsAfter;
    for (const Json& line : JsonLines(log)) {
        // The log mixes two kinds of line: a visit has a "visit" key and its steps, the others are
        // questions with a reward.
        if (line.contains("visit")) {
            visitsAfter.push_back(line["after_round"].get<int>());
            const std::vector<std::string> steps = line["steps"].get<std::vector<std::string>>();
            // Has to stop the test here, since the loop below uses the same index on an array of
            // four page names.
            ASSERT_EQ(steps.size(), 4u) << line.dump();
            for (size_t i = 0; i < steps.size(); ++i) {
                const char* page[] = {"scratch card: ", "clock-in: ", "wheel: ", "withdrawal: "};
                // Checks the order of the pages as well as their presence, because step i is
                // compared with page i.
                EXPECT_EQ(steps[i].rfind(page[i], 0), 0u) << line.dump();
            }
            // The visit's rewards (card, wheel) come on top; the next question counts from here.
            EXPECT_GE(line["cash_fen"].get<int64_t>(), cash) << line.dump();
            EXPECT_GE(line["coins"].get<int64_t>(), coins) << line.dump();
        } else {
            EXPECT_EQ(line["cash_fen"].get<int64_t>(), cash + line["reward_fen"].get<int64_t>())
                << line.dump();
            EXPECT_EQ(line["coins"].get<int64_t>(), coins) << line.dump();
        }
        cash = line["cash_fen"].get<int64_t>();
        coins = line["coins"].get<int64_t>();
    }
    // Visits fall after every 25 questions, except at 100, where the run is over.
    EXPECT_EQ(visitsAfter, (std::vector<int>{25, 50, 75}));
    // The first visit of a fresh player finds the period's free card and scratches it.
    const std::vector<std::string> visits = LinesWith(r.out, {"autoplay: visit "});
    ASSERT_FALSE(visits.empty());
    EXPECT_NE(visits[0].find("scratch card: scratched"), std::string::npos) << visits[0];
    EXPECT_NE(visits[0].find("clock-in: opened"), std::string::npos) << visits[0];
}

TEST(MovieQuizAutoplay, TheSameSeedTapsTheSameButtons) {
    std::vector<int> buttons[2];
    for (auto& run : buttons) {
        // A new sandbox for each run, so the second starts from the same fresh state and not from
        // the first one's progress.
        ProgramSandbox sandbox;
        WriteQuickAdsDevice(sandbox);
        const std::filesystem::path log = sandbox.Root() / "autoplay.jsonl";
        const ProgramResult r = sandbox.Run({"--headless", "--autoplay", "4", "--seed", "9", "--time-scale",
                                             "10", "--autoplay-log", log.string()},
                                            120);
        ASSERT_EQ(r.exitCode, 0) << r.All();
        for (const Json& q : JsonLines(log)) {
            run.push_back(q["button"].get<int>());
        }
    }
    // Equal buttons in equal order; rewards and balances are not compared.
    EXPECT_EQ(buttons[0], buttons[1]);
}

TEST(MovieQuizAutoplay, AServerThatNeverAnswersEndsTheRunWithItsReason) {
    ProgramSandbox sandbox;
    const std::filesystem::path config = sandbox.Root() / "dead.json";
    {
        // A loopback port where nothing listens, with well-formed secrets.
        const Json settings = {{"server_base_url", "http://127.0.0.1:9/prod"},
                               {"envelope_signing_salt", "saltsaltsaltsaltsaltsaltsaltsalt"},
                               {"payload_key", "keykeykeykeykeykeykeykeykeykeyke"},
                               {"form_signing_salt", "formformformformformformformform"}};
        std::ofstream(config) << settings.dump();
    }
    // Passing --config points the client at the dead address instead of the embedded server's
    // settings.
    const ProgramResult r = sandbox.Run(
        {"--headless", "--config", config.string(), "--autoplay", "3", "--time-scale", "10"}, 120);
    // Code 3 sets a run that got stuck apart from refused arguments or settings (2) and a start
    // that failed (1).
    EXPECT_EQ(r.exitCode, 3) << r.All();
    // None of the three questions asked for was reached, and the reason appears on standard
    // output.
    EXPECT_NE(r.out.find("autoplay: stuck after 0 questions"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace E2E
