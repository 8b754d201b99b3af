#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Animation.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/Movie/ABTest/ABTestManager.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/MovieModule.hpp"
#include "game/Movie/SceneNames.hpp"
#include "game/Movie/Server/ActivityRecords.hpp"
#include "game/Movie/Server/QuizRecords.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Server/UserInfo.hpp"
#include "game/Movie/UI/CommonUIController.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "server/src/accounts/account_store.h"
#include "server/src/rewards/rewarded_videos.h"
#include "tests/game/Movie/Server/GameServerFixture.hpp"

namespace {

using GameServerTesting::GameServerTest;
using GameServerTesting::kServerStart;
using Movie::LocalStorage;
using Movie::Server::ServerManager;
using Movie::UI::CommonUIController;
using TestSupport::Require;
using TestSupport::TestWorld;

constexpr const char* kMain = "Canvas/MainScreen/";
constexpr int64_t kDay = 24 * 3600;

// The main screen of a logged-in player against the local game server.
class MainScreenServerTest : public GameServerTest {
public:
    void TearDown() override {
        Movie::ABTest::ABTestManager::Instance().rankShow.reset();
        GameServerTest::TearDown();
    }

    CommonUIController& OpenMainScreen() {
        OrlinFramework::UI::UIManager::Instance();
        screenOpenedAt = exchanges;
        auto load =
            Engine::SceneManager::LoadSceneAsync(Movie::SceneNames::Game, Engine::LoadSceneMode::Single);
        EXPECT_TRUE(RunUntil([&] { return load->isDone(); }, 5.0)) << "the game scene";
        const int before = exchanges;
        EXPECT_TRUE(RunUntil([] { return CommonUIController::Existing() != nullptr; }, 5.0));
        // The first frame's refreshes: challenge, scratch cards, clock-in (and the rank popup).
        RunUntil([&] { return exchanges - before >= 3; }, 5.0);
        return Require(CommonUIController::Existing(), "the main screen");
    }
    static bool Active(const std::string& path) {
        const Engine::SceneObject* object = TestWorld::Find(kMain + path);
        return object != nullptr && object->activeInHierarchy();
    }
    static std::string TextAt(const std::string& path) {
        Engine::SceneObject& object = Require(TestWorld::Find(kMain + path), path);
        return Require(object.GetComponent<Engine::Text>(), path + " text").text();
    }
    // `days` past days, each with the day's rewarded videos, and a first login before them.
    void ClockInOnServerForPastDays(int days) {
        const int64_t player = Player();
        ASSERT_NE(player, 0);
        Services().database.Write([&](QuizServer::Transaction& tx) {
            const int64_t now = ServerClock().NowSeconds();
            tx.Prepare("UPDATE players SET first_login = ? WHERE id = ?")
                .BindAll(now - (days + 1) * kDay, player)
                .Run();
            const int64_t today = Services().timeZone.DayNumber(now);
            for (int64_t d = 1; d <= days; ++d) {
                for (int v = 0; v < 3; ++v) {
                    QuizServer::RewardedVideos::Record(tx, player, today - d, 0, now - d * kDay);
                }
            }
            return 0;
        });
    }

    int screenOpenedAt = 0;  // `exchanges` when the game scene began to load
};

TEST_F(MainScreenServerTest, TheClockInFingerShowsOnceADayAndOnlyOnceTodaysVideosAreWatched) {
    LogIn();
    LocalStorage::IsClockInFingerShowedToday.Set(true);  // left from yesterday
    LocalStorage::IsClockInCompleteShowedToday.Set(true);
    CommonUIController& screen = OpenMainScreen();
    Run(screen.RefreshCheckInBtnAsync());
    EXPECT_TRUE(Active("TopBar/HLayout/Sign"));
    EXPECT_FALSE(Active("TopBar/HLayout/Sign/finger"));
    EXPECT_FALSE(LocalStorage::IsClockInFingerShowedToday()) << "today's videos are not watched yet";
    EXPECT_FALSE(LocalStorage::IsClockInCompleteShowedToday());

    for (int video = 0; video < 2; ++video) {
        Run(ServerManager::RewardVideoPost(0));
    }
    Run(screen.RefreshCheckInBtnAsync());
    EXPECT_FALSE(Active("TopBar/HLayout/Sign/finger")) << "two of three videos";

    Run(ServerManager::RewardVideoPost(0));
    Run(screen.RefreshCheckInBtnAsync());
    EXPECT_TRUE(Active("TopBar/HLayout/Sign/finger"));
    EXPECT_TRUE(LocalStorage::IsClockInFingerShowedToday());

    // The tap on the button (its page is not built yet) takes the finger away for today.
    Require(
        Require(TestWorld::Find(std::string(kMain) + "TopBar/HLayout/Sign")).GetComponent<Engine::Button>())
        .Press();
    EXPECT_FALSE(Active("TopBar/HLayout/Sign/finger"));
    Run(screen.RefreshCheckInBtnAsync());
    EXPECT_FALSE(Active("TopBar/HLayout/Sign/finger")) << "at most once a day";
}

TEST_F(MainScreenServerTest, ThirtyClockInDaysHideTheClockInButton) {
    struct Case {
        int days;
        bool shown;
    };
    LogIn();
    CommonUIController& screen = OpenMainScreen();
    for (const Case& c : std::vector<Case>{{29, true}, {30, false}}) {
        SCOPED_TRACE(c.days);
        ClockInOnServerForPastDays(c.days);
        Run(screen.RefreshCheckInBtnAsync());
        EXPECT_EQ(Active("TopBar/HLayout/Sign"), c.shown);
    }
}

TEST_F(MainScreenServerTest, TheCardRedDotCountsTheServersCardsAndAFailedRefreshLeavesIt) {
    LogIn();
    CommonUIController& screen = OpenMainScreen();
    const std::optional<Movie::Server::ScratchCardInfoResponse> cards = Run(ServerManager::ScratchCardInfo());
    ASSERT_TRUE(cards.has_value());
    ASSERT_FALSE(cards->items.empty()) << "a new player has cards to scratch";
    Run(screen.RefreshCardRedDotAsync());
    ASSERT_TRUE(Active("DownBar/DrawViewBtn/RedDot"));
    const std::string count = std::to_string(cards->items.size());
    EXPECT_EQ(TextAt("DownBar/DrawViewBtn/RedDot/NumText"), count);

    TakeNetworkDown();
    Run(screen.RefreshCardRedDotAsync());
    Run(screen.RefreshCheckInBtnAsync());
    EXPECT_TRUE(Active("DownBar/DrawViewBtn/RedDot")) << "the dot stays as it was";
    EXPECT_TRUE(Active("TopBar/HLayout/Sign"));
}

TEST_F(MainScreenServerTest, TheCardRedDotHidesWithNoCardsLeftAndComesBackOnALaterQuestion) {
    LogIn();
    OpenMainScreen();
    ASSERT_TRUE(RunUntil([] { return Active("DownBar/DrawViewBtn/RedDot"); }, 5.0)) << "the first refresh";
    ASSERT_EQ(TextAt("DownBar/DrawViewBtn/RedDot/NumText"), "3");

    // Every card scratched: the next question's refresh finds an empty list.
    const std::optional<Movie::Server::ScratchCardInfoResponse> cards = Run(ServerManager::ScratchCardInfo());
    ASSERT_TRUE(cards.has_value());
    for (const Movie::Server::ScratchCardInfo& card : cards->items) {
        ASSERT_TRUE(Run(ServerManager::ScratchCardComplete(card.id)).has_value());
    }
    LocalStorage::ScbQuestionId().SetValue(LocalStorage::ScbQuestionId().Value() + 1);
    EXPECT_TRUE(RunUntil([] { return !Active("DownBar/DrawViewBtn/RedDot"); }, 5.0)) << "hidden, no cards";

    // 18:00 brings the evening's cards; the question after that shows them.
    ServerClock().Set(kServerStart + 40 * 60);
    ServerManager::ServerTime().SyncUnixTime(kServerStart + 40 * 60);
    LocalStorage::ScbQuestionId().SetValue(LocalStorage::ScbQuestionId().Value() + 1);
    EXPECT_TRUE(RunUntil([] { return Active("DownBar/DrawViewBtn/RedDot"); }, 5.0)) << "shown again";
    EXPECT_EQ(TextAt("DownBar/DrawViewBtn/RedDot/NumText"), "3");
}

// A refresh of the card red dot that fails, because the server no longer knows the
// player's session (its data were reset) or cannot be reached, leaves the dot as the
// last good refresh left it, with no message.
struct FailedRefreshCase {
    const char* name;
    bool cardsLeft;      // the dot shows a count before the failure (else it is hidden)
    bool serverRefuses;  // refused by the server, else unreachable
};

class CardRedDotFailureTest : public MainScreenServerTest,
                              public ::testing::WithParamInterface<FailedRefreshCase> {};

TEST_P(CardRedDotFailureTest, AFailedRefreshLeavesTheCardRedDotAsTheLastGoodOneLeftIt) {
    const FailedRefreshCase& c = GetParam();
    LogIn();
    CommonUIController& screen = OpenMainScreen();
    ASSERT_TRUE(RunUntil([] { return Active("DownBar/DrawViewBtn/RedDot"); }, 5.0)) << "the first refresh";
    if (!c.cardsLeft) {
        const std::optional<Movie::Server::ScratchCardInfoResponse> cards =
            Run(ServerManager::ScratchCardInfo());
        ASSERT_TRUE(cards.has_value());
        for (const Movie::Server::ScratchCardInfo& card : cards->items) {
            ASSERT_TRUE(Run(ServerManager::ScratchCardComplete(card.id)).has_value());
        }
        Run(screen.RefreshCardRedDotAsync());
        ASSERT_FALSE(Active("DownBar/DrawViewBtn/RedDot")) << "no cards left";
    }
    // The quiz tab's first question is in before the server goes: a question fetch refused
    // by the restarted server would rightly show the network toast.
    ASSERT_TRUE(RunUntil(
        [] {
            const MovieModule* quiz = MovieModule::Existing();
            return quiz != nullptr && quiz->currentInfo.has_value();
        },
        5.0))
        << "the first question";
    if (c.serverRefuses) {
        RestartServer(true);  // every session gone: the stored token is refused
    } else {
        TakeNetworkDown();
    }
    const size_t toastsBefore = toasts.size();
    log.Clear();

    Run(screen.RefreshCardRedDotAsync());
    ASSERT_FALSE(log.Of(Engine::LogType::Warning).empty()) << "the refresh failed";
    EXPECT_EQ(Active("DownBar/DrawViewBtn/RedDot"), c.cardsLeft);
    if (c.cardsLeft) {
        EXPECT_EQ(TextAt("DownBar/DrawViewBtn/RedDot/NumText"), "3");
    }
    EXPECT_EQ(toasts.size(), toastsBefore) << "an indicator's refresh fails without a message";
}

INSTANTIATE_TEST_SUITE_P(Failures, CardRedDotFailureTest,
                         ::testing::Values(FailedRefreshCase{"ShownRefused", true, true},
                                           FailedRefreshCase{"ShownUnreachable", true, false},
                                           FailedRefreshCase{"HiddenRefused", false, true},
                                           FailedRefreshCase{"HiddenUnreachable", false, false}),
                         [](const ::testing::TestParamInfo<FailedRefreshCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(MainScreenServerTest, ATabsEventCarriesThePlayersUidFromTheServer) {
    LogIn();
    OpenMainScreen();
    Require(CommonUIController::Existing()).OnToogleClick("DrawView");
    GameServerTesting::Json event;
    RunUntil(
        [&] {
            for (const auto& line : Analytics()) {
                if (line["method"] == "logEvent" && line["name"] == "cus_card_button_click") {
                    event = line;
                    return true;
                }
            }
            return false;
        },
        5.0);
    ASSERT_FALSE(event.is_null()) << "the tab's event was sent";
    // uid:cash:question, the uid being the server's public player id.
    const std::string uid = std::to_string(Player());
    EXPECT_EQ(event["parameters"][0].value("Uid_Cash_Level", ""),
              uid + ":" + std::to_string(Movie::Data::PlayerData::Instance().Cash().Value()) + ":" +
                  std::to_string(LocalStorage::ScbQuestionId().Value()))
        << event.dump();
    EXPECT_EQ(event.dump().find(ServerManager::Token().Value()), std::string::npos) << "never the token";
}

TEST_F(MainScreenServerTest, TheBalancesShowTheServersAccountAfterLogin) {
    LogIn();
    // The server's books at exactly 12.34 yuan and 560 coins, whatever a new player starts with.
    CreditOnServer(true, 1234 - ServerCash());
    CreditOnServer(false, 560 - Movie::Data::PlayerData::Instance().Coin().Value());
    Run(ServerManager::GetUserInfo());
    OpenMainScreen();
    EXPECT_EQ(TextAt("TopBar/Cash/info"), "12.34");
    EXPECT_EQ(TextAt("TopBar/Coin/info"), "560");
}

TEST_F(MainScreenServerTest, WithTheLeaderboardSwitchOffNoRankPopupIsAskedForAndTheButtonNeverAnimates) {
    struct Case {
        const char* rankShow;
        int calls;
        bool animates;
    };
    LogIn();
    // The counters as the server has them, so that opening the screen changes none (a
    // new question number would refresh the bars' indicators once more).
    Run(ServerManager::AnswerInfoPost());
    // The bars' challenge, scratch-card and clock-in refreshes (and the rank popup), and
    // the quiz tab's two counter refreshes and its question.
    for (const Case& c : std::vector<Case>{{"1", 6, false}, {"2", 7, true}}) {
        SCOPED_TRACE(c.rankShow);
        Movie::ABTest::ABTestManager::Instance().rankShow = c.rankShow;
        CommonUIController& screen = OpenMainScreen();
        RunUntil([] { return false; }, 0.5);  // a late rank popup call would show here
        EXPECT_EQ(exchanges - screenOpenedAt, c.calls);
        screen.ShowLeaderboardBtnAnim(true);
        const Engine::Animation* star =
            Require(TestWorld::Find(std::string(kMain) + "DownBar/TaskViewBtn/leaderboardBtn/Star"))
                .GetComponent<Engine::Animation>();
        EXPECT_EQ(Require(star).isPlaying(), c.animates);
        for (int frame = 0; frame < 18; ++frame) {  // 0.3 s of game time
            Engine::FrameLoop::Instance().Step(1.0 / 60.0);
        }
        const float playedFor = star->Time("loop");
        screen.ShowLeaderboardBtnAnim(false);
        EXPECT_FALSE(star->isPlaying());
        if (c.animates) {
            // Paused where it was, not rewound: showing it again goes on from there.
            EXPECT_GT(playedFor, 0.0f);
            EXPECT_EQ(star->Time("loop"), playedFor);
            screen.ShowLeaderboardBtnAnim(true);
            EXPECT_TRUE(star->isPlaying());
            EXPECT_EQ(star->Time("loop"), playedFor);
            screen.ShowLeaderboardBtnAnim(false);
        }
    }
}

}  // namespace
