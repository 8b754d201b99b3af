/*
 * Tests the draw tab's card list and its countdown to the next refresh, with a server clock that
 * is set by hand. SetServerTime moves the server's clock and the client's synchronised time
 * together, so that the cards and the countdown agree on the hour. Tests usually fix the time or
 * cut the network before the tab is shown, then let world time run and compare log counts to see
 * whether the list was shown or built again.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/DateTime.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/OrlinFramework/Utility.hpp"
#include "tests/game/Movie/Draw/DrawTabFixture.hpp"

namespace {

using DrawTesting::DrawTabTest;
using Movie::Server::ServerManager;
using TestSupport::Require;

class DrawViewTest : public DrawTabTest {
public:
    // Puts the server's clock (and the client's synchronised one) at a time of the
    // device's calendar: `days` from today at `hour`:`minute`:`second` local time.
    void SetServerTime(int days, int hour, int minute, int second) {
        // Starts from local midnight, so (0, 17, 59, 59) is today at 17:59:59 and (1, 0, 0, 10) is
        // ten seconds into tomorrow.
        const Engine::DateTime at =
            Engine::DateTime::Today().AddDays(days).AddHours(hour).AddMinutes(minute).AddSeconds(second);
        const int64_t stamp = OrlinFramework::Utility::DateTimeToUnixTimeStamp(at);
        ServerClock().Set(stamp);
        ServerManager::ServerTime().SyncUnixTime(stamp);
    }
    std::string TimeText() { return Require(View().timeText.Get()).text(); }
    // Counts log entries that contain the text, not occurrences, so tests compare the number
    // before and after a step.
    int Logged(const std::string& line) const {
        int n = 0;
        for (const std::string& text : log.Of(Engine::LogType::Log)) {
            n += text.find(line) != std::string::npos ? 1 : 0;
        }
        return n;
    }
};

TEST_F(DrawViewTest, TheListShowsTheServersCardsTheFreeOneWithoutVideoAndEachPrizeByKind) {
    OpenDrawTab();
    const auto cards = Cards();
    ASSERT_EQ(cards.size(), 3u) << "a new player's period grants three cards";
    EXPECT_FALSE(Require(View().loadingAnim.Get()).activeSelf());
    EXPECT_FALSE(Require(View().expectImg.Get()).activeSelf());
    for (size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(i);
        const CardItem& card = Require(cards[i]);
        EXPECT_EQ(card.IsFree(), i == 0) << "the first card of a period is free";
        EXPECT_EQ(Require(card.playIcon.Get()).sceneObject()->activeSelf(), !card.IsFree());
        // Reward type 1 is coins and anything else is shown as cash, so exactly one of the two
        // texts is active. An amount of 20 would read "x20" or "¥20".
        const bool coins = card.Config().Rewardtype == 1;
        const Engine::Text& coinText = Require(card.coinText.Get());
        const Engine::Text& cashText = Require(card.cashText.Get());
        EXPECT_EQ(coinText.sceneObject()->activeSelf(), coins);
        EXPECT_EQ(cashText.sceneObject()->activeSelf(), !coins);
        const std::string amount = std::to_string(card.Config().RewardNum);
        EXPECT_EQ(coins ? coinText.text() : cashText.text(), (coins ? "x" : "¥") + amount);
        EXPECT_EQ(Require(card.label.Get()).sprite(), coins ? card.coinlabel : card.cashlabel);
        EXPECT_EQ(Require(card.cardImg.Get()).sprite()->name, "card_" + std::to_string(card.Config().NO));
    }
}

TEST_F(DrawViewTest, OneSecondBeforeSixInTheEveningTheCountdownReadsOneSecondAndTheListIsRebuiltThen) {
    SetServerTime(0, 17, 59, 59);
    OpenDrawTab();
    EXPECT_EQ(TimeText(), "刷新时间00:00:01");
    // Opening the tab has already logged a build, so a rebuild shows only as a rise above this
    // number.
    const int built = Logged("=======InitCards:");
    World().RunFor(0.5);
    EXPECT_EQ(Logged("=======InitCards:"), built) << "not before the refresh time";
    // Takes the server to 18:00:00, so that the request made at the refresh falls into the new
    // period.
    ServerClock().Advance(1);
    ASSERT_TRUE(
        World().RunUntil([&] { return Logged("=======InitCards:") > built; }, 1.5, "the rebuilt list"));
    // Matches the three cards a new player is given, one line for each card removed.
    EXPECT_EQ(Logged("=======DestroyCards"), 3) << "the old cards made way";
    World().RunFrames(2);
    EXPECT_EQ(TimeText(), "刷新时间06:00:00") << "and counts to midnight now";
    // From 18:00 to midnight is 6 hours, or 21600 seconds.
    EXPECT_EQ(View().totalSec(), 6 * 3600);
}

TEST_F(DrawViewTest, TheSecondsToTheNextRefreshFollowTheDevicesDay) {
    struct Case {
        int days, hour, minute, second;
        int32_t seconds;
    };
    // The tab is never opened here: totalSec() gives its value from the current time on each call.
    OpenMainScreen();
    // The day is cut at 12:00, 18:00 and midnight. A time exactly on a cut counts towards the next
    // one, so 12:00:00 gives 6 hours and not 0. From the device's midnight onwards the result
    // stays 0 and does not run on to the next noon.
    for (const Case& c : std::vector<Case>{{0, 0, 0, 0, 12 * 3600},
                                           {0, 11, 59, 59, 1},
                                           {0, 12, 0, 0, 6 * 3600},
                                           {0, 23, 59, 59, 1},
                                           {1, 0, 0, 0, 0},
                                           {1, 3, 0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.days) + " " + std::to_string(c.hour) + ":" + std::to_string(c.minute));
        SetServerTime(c.days, c.hour, c.minute, c.second);
        EXPECT_EQ(View().totalSec(), c.seconds);
    }
}

TEST_F(DrawViewTest, PastTheDevicesEndOfDayTheCountdownWaitsBeforeShowingAgainInsteadOfSpinning) {
    SetServerTime(1, 0, 0, 10);  // the server is already in tomorrow of the device
    OpenDrawTab();
    const int shown = Logged("=======当前配置");
    EXPECT_EQ(shown, 1);
    World().RunFor(1.0);
    EXPECT_EQ(Logged("=======当前配置"), shown) << "no show again in the same second";
    // Together with the second already run, this ends 0.2 seconds after the wait, enough for one
    // more show but not for two.
    World().RunFor(Movie::UIView::DrawView::kEndOfDayWaitSeconds - 1.0 + 0.2);
    EXPECT_EQ(Logged("=======当前配置"), shown + 1) << "one show after the wait";
    World().RunFor(1.0);
    EXPECT_EQ(Logged("=======当前配置"), shown + 1);
}

TEST_F(DrawViewTest, AViewOnAnotherTabDoesNotComeBackAtTheRefreshButRebuildsWhenShown) {
    SetServerTime(0, 11, 59, 59);
    OpenDrawTab();
    ASSERT_TRUE(World().Tap("Canvas/MainScreen/DownBar/MovieViewBtn"));
    // Moves the server from 11:59:59 to 12:00:01, past the noon refresh, while another tab is in
    // front.
    ServerClock().Advance(2);
    World().RunFor(2.0);
    EXPECT_FALSE(View().IsShown());
    EXPECT_FALSE(View().IsTicking());
    ASSERT_TRUE(World().Tap(DrawTesting::kDrawTabButton));
    EXPECT_TRUE(View().IsShown());
    EXPECT_TRUE(View().IsTicking());
}

TEST_F(DrawViewTest, WhenEveryCardOfThePeriodIsDoneTheEmptyStateShowsInsteadOfCards) {
    OpenDrawTab();
    const int64_t player = Player();
    const int64_t now = ServerClock().NowSeconds();
    // The key has to be built with the server's time zone and clock, or the loop below would look
    // up another period and complete none of the player's cards.
    const std::string period = QuizServer::ScratchPeriodOf(Services().timeZone, now).Key();
    Services().database.Write([&](QuizServer::Transaction& tx) {
        for (const auto& row : QuizServer::ScratchCardStore::OpenCards(tx, player, period)) {
            QuizServer::ScratchCardStore::Complete(tx, player, period, row.card_no, now);
        }
        return 0;
    });
    // Asks for the list again, since the view still holds the cards it loaded before the database
    // changed.
    View().Show();
    ASSERT_TRUE(World().RunUntil([&] { return Require(View().expectImg.Get()).activeSelf(); }, 5.0,
                                 "the empty state"));
    World().RunFrames(2);
    EXPECT_TRUE(View().cardList.empty());
    EXPECT_FALSE(Require(View().loadingAnim.Get()).activeSelf());
    EXPECT_EQ(Require(View().scrollviewContent.Get()).childCount(), 0u) << "the old cards are gone";
}

TEST_F(DrawViewTest, WithoutTheServerTheLoadingStaysAndNoCardsAreShown) {
    OpenMainScreen();
    // Cut only after the main screen is open, so that the failure hits the tab's own request for
    // cards.
    TakeNetworkDown();
    ASSERT_TRUE(World().Tap(DrawTesting::kDrawTabButton));
    World().RunFor(1.0);
    EXPECT_TRUE(View().cardList.empty());
    EXPECT_TRUE(Require(View().loadingAnim.Get()).activeSelf());
    // The empty state is kept for a period whose cards are all done; a failed request must not
    // look like one.
    EXPECT_FALSE(Require(View().expectImg.Get()).activeSelf());
}

}  // namespace
