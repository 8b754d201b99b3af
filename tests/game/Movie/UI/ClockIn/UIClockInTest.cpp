#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/UI/ClockIn/UIClockIn.hpp"
#include "game/Movie/UI/ClockIn/UIClockInCompletePopup.hpp"
#include "game/Movie/UI/Common/UIToastPopup.hpp"
#include "game/Movie/UIView/ViewController.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "server/src/rewards/rewarded_videos.h"
#include "tests/game/Movie/Server/GameServerFixture.hpp"

namespace {

using GameServerTesting::GameServerTest;
using Movie::LocalStorage;
using Movie::Server::ServerManager;
using Movie::UI::ClockIn::UIClockIn;
using Movie::UI::ClockIn::UIClockInCompletePopup;
using Movie::UIView::ViewController;
using TestSupport::Require;
using TestSupport::TestWorld;

constexpr int64_t kDay = 24 * 3600;

// The clock-in page of a logged-in player on the main screen, against the local server.
class UIClockInTest : public GameServerTest {
public:
    void SetUp() override {
        GameServerTest::SetUp();
        LogIn();
        OpenGameScene();
    }
    // `days` past days, each with the day's rewarded videos, and a first login before them.
    void ClockInOnServerForPastDays(int days) {
        const int64_t player = Player();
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
    void WatchVideosToday(int videos) {
        for (int v = 0; v < videos; ++v) {
            Run(ServerManager::RewardVideoPost(0));
        }
    }
    // Opens the page as the top bar's button does and waits until it has its state (or
    // has closed).
    Engine::Ref<UIClockIn> OpenClockIn() {
        auto open = OrlinFramework::UI::UIManager::Instance()->OpenUIAsync<UIClockIn>(
            UIClockIn::kPath, nullptr, Engine::Args{});
        Await(open);
        const Engine::Ref<UIClockIn> page = open.Result();
        EXPECT_TRUE(
            RunUntil([&] { return !page || page->IsClosed() || !page->loadingAnim->activeSelf(); }, 10));
        RunUntil([] { return false; }, 0.2);  // the completion popup, when it comes
        return page;
    }
    static std::string TextOf(const Engine::Ref<Engine::Text>& text) { return Require(text.Get()).text(); }
    // The message of the toast on screen (empty without one).
    static std::string ToastOnScreen() {
        const auto* toast = TestWorld::FindPage<Movie::UI::Common::UIToastPopup>();
        return toast != nullptr && toast->MessageLbl ? toast->MessageLbl->text() : std::string();
    }
};

TEST_F(UIClockInTest, TheVideosStillNeededCountDownToNoneAndMoreThanNeededCompleteTheDay) {
    struct Case {
        int watched;  // in total today
        const char* left;
        const char* days;
    };
    int watched = 0;
    for (const Case& c : std::vector<Case>{{0, "3", "00"}, {2, "1", "00"}, {5, "0", "01"}}) {
        SCOPED_TRACE(c.watched);
        WatchVideosToday(c.watched - watched);
        watched = c.watched;
        UIClockIn& page = Require(OpenClockIn().Get(), "the clock-in page");
        EXPECT_TRUE(page.scrollArea->activeSelf());
        EXPECT_EQ(TextOf(page.RedpackCountToday),
                  std::string("还需看<color=#fff>") + c.left + "</color>个视频完成今日打卡");
        EXPECT_EQ(TextOf(page.signedDayText), c.days);
        page.Close();
        if (auto* popup = TestWorld::FindPage<UIClockInCompletePopup>()) {
            popup->Close();
        }
        RunUntil([] { return false; }, 0.05);
    }
}

TEST_F(UIClockInTest, AnAwardDayLightsItsDaysAndItsPopupLeadsOnceToTheWithdrawTabClosingBothPages) {
    ClockInOnServerForPastDays(2);
    WatchVideosToday(3);
    LocalStorage::IsClockInCompleteShowedToday.Set(false);
    UIClockIn& page = Require(OpenClockIn().Get(), "the clock-in page");
    EXPECT_EQ(TextOf(page.signedDayText), "03");
    for (size_t i = 0; i < page.SignItems.size(); ++i) {
        SCOPED_TRACE(i);
        const Movie::UI::ClockIn::SignInItem& item = Require(page.SignItems[i].Get());
        EXPECT_EQ(item.Day(), static_cast<int32_t>(i) + 1);
        EXPECT_EQ(TextOf(item.dayText), std::to_string(i + 1));
        const bool done = i < 3;
        EXPECT_EQ(item.image->sprite() == item.SignedSprite, done);
        EXPECT_EQ(Require(item.path.Get()).IsClockIned(), done);
        EXPECT_EQ(item.TipGo->activeSelf(), i == 3);
        EXPECT_FALSE(item.button->interactable());
    }
    UIClockInCompletePopup& popup = Require(TestWorld::FindPage<UIClockInCompletePopup>(), "the popup");
    EXPECT_TRUE(popup.IsAward());
    EXPECT_EQ(TextOf(popup.StartBtnText), "去提现");
    World().RunFor(0.4);                                      // the popup's content comes in
    World().Screenshot(DataDir() / "clock-in-complete.png");  // draws the real page

    ASSERT_TRUE(World().Tap("Canvas_Popup/UIClockInCompletePopup/Content/StartBtn"));
    RunUntil([] { return false; }, 0.05);
    EXPECT_TRUE(Require(ViewController::Instance()->meView.Get()).IsShown());
    EXPECT_EQ(TestWorld::FindPage<UIClockInCompletePopup>(), nullptr);
    EXPECT_EQ(TestWorld::FindPage<UIClockIn>(), nullptr);

    // The same day again: the page shows the state, no second popup.
    UIClockIn& again = Require(OpenClockIn().Get(), "the clock-in page");
    EXPECT_EQ(TextOf(again.signedDayText), "03");
    EXPECT_EQ(TestWorld::FindPage<UIClockInCompletePopup>(), nullptr);
}

TEST_F(UIClockInTest, OnADayWithoutAwardThePopupLeadsBackToTheQuizTab) {
    ClockInOnServerForPastDays(4);
    WatchVideosToday(3);
    ViewController::Instance()->ShowView(Movie::UIView::ViewType::TaskType);
    UIClockIn& page = Require(OpenClockIn().Get(), "the clock-in page");
    EXPECT_EQ(TextOf(page.signedDayText), "05");

    UIClockInCompletePopup& popup = Require(TestWorld::FindPage<UIClockInCompletePopup>(), "the popup");
    EXPECT_FALSE(popup.IsAward());
    EXPECT_NE(TextOf(popup.StartBtnText), "去提现");
    Require(popup.StartBtn.Get()).Press();
    RunUntil([] { return false; }, 0.05);
    EXPECT_TRUE(Require(ViewController::Instance()->movieView.Get()).IsShown());
    EXPECT_EQ(TestWorld::FindPage<UIClockIn>(), nullptr);
}

TEST_F(UIClockInTest, ADayCountBeyondTheTrackLeavesTheItemsAsTheyAre) {
    ClockInOnServerForPastDays(2);
    UIClockIn& page = Require(OpenClockIn().Get(), "the clock-in page");
    const auto lit = [&page] {
        std::vector<bool> on;
        for (const auto& item : page.SignItems) {
            on.push_back(Require(item.Get()).image->sprite() == item->SignedSprite);
        }
        return on;
    };
    const std::vector<bool> before = lit();
    EXPECT_EQ(std::count(before.begin(), before.end(), true), 2);
    for (int32_t days : {31, -1}) {
        SCOPED_TRACE(days);
        page.ShowState(0, days);
        EXPECT_EQ(lit(), before);
        EXPECT_TRUE(Require(page.SignItems[2].Get()).TipGo->activeSelf()) << "today's tip stays";
    }
    page.ShowState(0, 30);
    const std::vector<bool> all = lit();
    EXPECT_EQ(std::count(all.begin(), all.end(), true), 30) << "the whole track";
}

TEST_F(UIClockInTest, ADayIncompleteAgainClearsTheFlagSoTheNextCompleteDayShowsThePopup) {
    LocalStorage::IsClockInCompleteShowedToday.Set(true);  // left from yesterday
    WatchVideosToday(1);
    Require(OpenClockIn().Get()).Close();
    EXPECT_FALSE(LocalStorage::IsClockInCompleteShowedToday());
    EXPECT_EQ(TestWorld::FindPage<UIClockInCompletePopup>(), nullptr);
    WatchVideosToday(2);
    OpenClockIn();
    EXPECT_TRUE(LocalStorage::IsClockInCompleteShowedToday());
    EXPECT_NE(TestWorld::FindPage<UIClockInCompletePopup>(), nullptr);
}

TEST_F(UIClockInTest, WithoutClockInDataThePageClosesWithAToast) {
    TakeNetworkDown();
    OpenClockIn();
    EXPECT_EQ(TestWorld::FindPage<UIClockIn>(), nullptr);
    EXPECT_TRUE(RunUntil([] { return ToastOnScreen() == UIClockIn::kLoadFailedToast; }, 5));
}

TEST_F(UIClockInTest, TheDayBonusBadgeAnnouncesItsLabelAndShakesBackToItsSize) {
    UIClockIn& page = Require(OpenClockIn().Get(), "the clock-in page");
    Movie::UI::ClockIn::SignInItem& day3 = Require(page.SignItems[2].Get());
    Engine::Transform& badge = Require(day3.transform()->Find("Redpack"));
    day3.OnRedPacketItemBtnClick();
    World().RunFor(0.1);
    EXPECT_NE(badge.localScale().x, 1.0f) << "shaking";
    World().RunFor(0.4);
    EXPECT_FLOAT_EQ(badge.localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(badge.localScale().y, 1.0f);
    EXPECT_EQ(ToastOnScreen(), "连续3日登录获得1元!");
}

}  // namespace
