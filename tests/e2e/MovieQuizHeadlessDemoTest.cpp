#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/ProgramSandbox.hpp"

// A new user's first start on a machine with no display: no window can open, so the
// program says it runs headless and plays a short demo by itself instead of waiting at
// the consent popup for ever.
namespace E2E {
namespace {

TEST(MovieQuizHeadlessDemo, WithoutADisplayAndNothingAskedItSaysSoPlaysAShortDemoAndExits) {
    ProgramSandbox sandbox;
    std::filesystem::create_directories(sandbox.DataDir());
    // Short ads, so the demo's videos take moments.
    std::ofstream(sandbox.DataDir() / "device.json")
        << R"({"ads": {"init_delay": 0.2, "kinds": {)"
        << R"("rewarded_video": {"load_delay": 0.2, "show_delay": 0.05, "duration": 0.3, "close_delay": 0.1},)"
        << R"("interstitial": {"load_delay": 0.2, "show_delay": 0.05, "duration": 0.3, "close_delay": 0.1}}}})";
    const ProgramResult r = sandbox.Run({}, 240);
    ASSERT_EQ(r.exitCode, 0) << r.All();
    EXPECT_NE(r.out.find("so there is no window: the game runs headless"), std::string::npos) << r.out;
    const std::filesystem::path demo = sandbox.DataDir() / "demo";
    EXPECT_NE(r.out.find("Transcript and screenshots go to " + demo.string()), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("autoplay: 10 questions played"), std::string::npos) << r.out;

    std::ifstream transcript(demo / "transcript.jsonl");
    int lines = 0;
    for (std::string line; std::getline(transcript, line);) {
        lines += line.find("\"question\"") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 10);
    EXPECT_TRUE(std::filesystem::is_regular_file(demo / "screen-1.png"));
}

}  // namespace
}  // namespace E2E
