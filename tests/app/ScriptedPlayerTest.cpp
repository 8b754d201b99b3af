#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/AnswerScreen.hpp"
#include "app/shell/AutoplayReport.hpp"
#include "app/shell/ScriptedPlayer.hpp"
#include "game/Movie/Game/Guide/GuideTypes.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/SceneNames.hpp"
#include "game/Movie/UI/Common/UIGameGuide.hpp"
#include "game/Movie/UI/Common/UIPrivacyPopup.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "tests/support/TestWorld.hpp"

namespace MovieQuiz {
namespace {

using TestSupport::TestWorld;

// Frames of the test world with the player looking before each, as the run loop does.
void Play(TestWorld& world, ScriptedPlayer& player, double seconds) {
    const int frames = static_cast<int>(seconds / TestWorld::kFrameSeconds);
    for (int i = 0; i < frames && !player.Finished(); ++i) {
        player.BeforeFrame();
        world.RunFrames(1);
    }
}

TEST(ScriptedPlayer, AgreesToTheConsentPopupOfAFreshInstall) {
    TestWorld world;
    OrlinFramework::UI::UIManager::Instance();
    ASSERT_FALSE(Movie::LocalStorage::IsPrivacyAgree().Value());
    OrlinFramework::UI::UIBase::OpenUIAsyncForget("Common/Prefab/UIPrivacyPopup", {});
    std::ostringstream console;
    ScriptedPlayer player(AutoplayOptions{1, 1, std::nullopt, nullptr, MakeQuizAnswerScreen(), {}, 25, {}},
                          console);
    Play(world, player, 3.0);
    EXPECT_TRUE(Movie::LocalStorage::IsPrivacyAgree().Value());
    EXPECT_EQ(TestWorld::FindPage<Movie::UI::Common::UIPrivacyPopup>(), nullptr);
    EXPECT_FALSE(player.Finished());
}

TEST(ScriptedPlayer, GivesUpWithItsReasonAfterTwentySecondsOfGameTimeWithNothingToTap) {
    TestWorld world;
    OrlinFramework::UI::UIManager::Instance();
    std::ostringstream console;
    ScriptedPlayer player(AutoplayOptions{3, 1, std::nullopt, nullptr, MakeQuizAnswerScreen(), {}, 25, {}},
                          console);
    Play(world, player, 19.5);
    EXPECT_FALSE(player.Finished());
    Play(world, player, 1.0);
    ASSERT_TRUE(player.Finished());
    EXPECT_FALSE(player.Succeeded());
    EXPECT_NE(player.Failure().find("nothing to tap for 20 s of game time (waiting for the answer buttons"),
              std::string::npos)
        << player.Failure();
    EXPECT_NE(console.str().find("autoplay: stuck after 0 questions"), std::string::npos) << console.str();
}

TEST(ScriptedPlayer, ReadsASpotlightGuideBeforeTappingInsideItsHoleAndTellsWhatItSaw) {
    TestWorld world;
    OrlinFramework::UI::UIManager::Instance();
    ASSERT_TRUE(world.LoadScene(Movie::SceneNames::Game));
    using Movie::Game::Guide::GuideDirection;
    using Movie::Game::Guide::GuideObjectType;
    using Movie::UI::Common::UIGameGuide;
    const std::string text = "达成目标关卡即可获取对应的红包奖励，最高可获得100元";
    auto open = UIGameGuide::Show(GuideObjectType::Challenge, GuideDirection::Left, text, 2, false, {});
    ASSERT_TRUE(world.Await(open));
    std::vector<std::string> sights;
    std::string bubbleAtSight;
    std::ostringstream console;
    AutoplayOptions options{1, 1, std::nullopt, nullptr, MakeQuizAnswerScreen(), {}, 25, {}};
    options.sight = [&](const std::string& name) {
        sights.push_back(name);
        bubbleAtSight = TestSupport::Require(open.Result()->textPopup.Get()).text();
    };
    ScriptedPlayer player(std::move(options), console);
    Play(world, player, 3.3);  // the hole opens at 1.5 s, the text types over 2 s
    ASSERT_NE(TestWorld::FindPage<UIGameGuide>(), nullptr) << "still reading";
    EXPECT_TRUE(sights.empty());
    Play(world, player, 1.0);
    EXPECT_EQ(sights, std::vector<std::string>{"01-guide-challenge"});
    EXPECT_EQ(bubbleAtSight, text) << "pictured with its text typed out";
    EXPECT_EQ(TestWorld::FindPage<UIGameGuide>(), nullptr) << "the tap inside the hole closed it";
}

TEST(AutoplayReport, WritesALinePerQuestionAndVisitToTheConsoleAndTheLogAndSumsThemUp) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "autoplay-report-test.jsonl";
    std::ostringstream console;
    {
        AutoplayReport report(console, file);
        report.Add(PlayedQuestion{1, 1, 2, true, "double", 60, 60, 0});
        report.Add(PlayedQuestion{2, 2, 4, false, "skip", 0, 60, 0});
        report.Visit(1, 2, {"scratch card: scratched", "wheel: no chance"}, Balances{90, 5});
        report.Summary(7, 30.0, 3.0, 0.3);
        report.BalanceCheck(Balances{90, 5}, Balances{90, 5});
        report.BalanceCheck(Balances{90, 5}, Balances{100, 5});
    }
    EXPECT_EQ(
        console.str(),
        "autoplay: question 1, button 2, right, double, reward 60 fen, cash 60 fen, coins 0\n"
        "autoplay: question 2, button 4, wrong, skip, reward 0 fen, cash 60 fen, coins 0\n"
        "autoplay: visit 1 after question 2: scratch card: scratched; wheel: no chance; cash 90 fen, coins "
        "5\n"
        "autoplay: 2 questions played (1 right, 1 wrong), 60 fen won; cash 60 fen, coins 0; seed 7, "
        "30.0 s of game time in 3.0 s (2.7 s waiting on the game, 0.3 s = 10.0 % on the player's own taps)\n"
        "autoplay: balances agree: client cash 90 fen, coins 5; server ledger cash 90 fen, coins 5\n"
        "autoplay: balances DISAGREE: client cash 90 fen, coins 5; server ledger cash 100 fen, coins 5\n");
    std::ifstream in(file);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(
        first,
        R"({"question":1,"button":2,"right":true,"reward_fen":60,"cash_fen":60,"coins":0,"round":1,"action":"double"})");
    std::string line;
    std::getline(in, line);
    std::getline(in, line);
    EXPECT_EQ(
        line,
        R"({"visit":1,"after_round":2,"steps":["scratch card: scratched","wheel: no chance"],"cash_fen":90,"coins":5})");
    std::filesystem::remove(file);

    EXPECT_THROW(AutoplayReport(console, std::filesystem::path("/nonexistent/dir/log.jsonl")),
                 std::runtime_error);
}

}  // namespace
}  // namespace MovieQuiz
