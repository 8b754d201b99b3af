/*
 * Tests today's leaderboard in the task tab and the popup with the previous day's result, both
 * against a local game server. The tests write streaks straight into the server's database, then
 * open the scene or popup, so the client fetches them by its ordinary requests. Results are read
 * from the widgets' texts, sprites and active flags, from the toast on screen and from the
 * server's own record that a popup was closed. The rankShow switch is shared through a singleton:
 * the fixture sets it before login and clears it afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Config/LinkWeChatWindow.hpp"
#include "game/Movie/ABTest/ABTestManager.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/Server/RankRecords.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Server/UserInfo.hpp"
#include "game/Movie/UI/Common/UIToastPopup.hpp"
#include "game/Movie/UI/GameUIUtils.hpp"
#include "game/Movie/UI/Leaderboard/UILeaderboard.hpp"
#include "game/Movie/UI/Leaderboard/UIRankItem.hpp"
#include "game/Movie/UI/Leaderboard/UIRankPopup.hpp"
#include "game/Movie/UIView/TaskView.hpp"
#include "game/Movie/UIView/ViewController.hpp"
#include "game/OrlinFramework/Res/NetResTools.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "server/src/accounts/account_store.h"
#include "server/src/economy/rank/rank_store.h"
#include "server/src/economy/wechat/wechat_store.h"
#include "server/src/quiz/quiz_progress.h"
#include "tests/game/Movie/Server/GameServerFixture.hpp"

namespace {

using GameServerTesting::GameServerTest;
using Movie::Server::ServerManager;
using Movie::UI::Leaderboard::UILeaderboard;
using Movie::UI::Leaderboard::UIRankItem;
using Movie::UI::Leaderboard::UIRankPopup;
using TestSupport::Require;
using TestSupport::TestWorld;

constexpr int64_t kDay = 24 * 3600;

std::string TextOf(const Engine::Ref<Engine::Text>& text) {
    return Require(text.Get()).text();
}
// Looks at the part's own active flag, not at its parents', and counts null as not shown.
bool Shown(const Engine::Component* part) {
    return part != nullptr && part->sceneObject()->activeSelf();
}
bool Shown(const Engine::SceneObject* object) {
    return object != nullptr && object->activeSelf();
}
// Gives an empty string while no toast is open, so a polling comparison with a real message stays
// false until that toast appears.
std::string ToastOnScreen() {
    const auto* toast = TestWorld::FindPage<Movie::UI::Common::UIToastPopup>();
    return toast != nullptr && toast->MessageLbl ? toast->MessageLbl->text() : std::string();
}

// Today's ranking in the task tab and the previous day's result popup, for a logged-in
// player against the local server.
class LeaderboardTest : public GameServerTest {
public:
    void SetUp() override {
        GameServerTest::SetUp();
        // "2" turns the leaderboard on; the switch test below uses "1" for off. It is set before
        // the login and the scene, so everything opened later sees it.
        Movie::ABTest::ABTestManager::Instance().rankShow = "2";
        LogIn();
    }
    void TearDown() override {
        // The manager is a singleton that outlives the test, so a value left here would carry over
        // into the next one.
        Movie::ABTest::ABTestManager::Instance().rankShow.reset();
        GameServerTest::TearDown();
    }
    // Another player with a run of right answers today (or `daysAgo`); bound players
    // have a name and an avatar on the server.
    void AddRival(const std::string& name, int run, bool bound, int daysAgo = 0) {
        Services().database.Write([&](QuizServer::Transaction& tx) {
            const int64_t now = ServerClock().NowSeconds();
            // The account is made ten days back so that it exists before any streak recorded for a
            // recent day.
            const int64_t rival = QuizServer::AccountStore::Create(tx, "device-" + name, now - 10 * kDay);
            if (bound) {
                QuizServer::AccountStore::SetProfile(tx, rival, 1, name,
                                                     Services().StaticUrl("avatars/a01.png"));
            }
            // The day number and the timestamp move back together: with daysAgo 1 the streak
            // belongs to day N - 1 and is stamped 86400 seconds before now.
            QuizServer::QuizProgress::RecordStreak(tx, rival, Services().timeZone.DayNumber(now) - daysAgo,
                                                   run, now - daysAgo * kDay);
            return 0;
        });
    }
    // Records a streak for the logged-in player, whom SetUp has logged in by then. Call it before
    // the board or popup is fetched, or the client shows the ranking without it.
    void OwnRun(int run, int daysAgo = 0) {
        Services().database.Write([&](QuizServer::Transaction& tx) {
            const int64_t now = ServerClock().NowSeconds();
            QuizServer::QuizProgress::RecordStreak(tx, Player(), Services().timeZone.DayNumber(now) - daysAgo,
                                                   run, now - daysAgo * kDay);
            return 0;
        });
    }
    // The task tab shown, as its tab button does, and its board filled.
    UILeaderboard& ShowTaskTab() {
        OpenGameScene();
        Movie::UIView::ViewController::Instance()->ShowView(Movie::UIView::ViewType::TaskType);
        UILeaderboard* board =
            Engine::Ref<UILeaderboard>(Require(dynamic_cast<Movie::UIView::TaskView*>(
                                                   Movie::UIView::ViewController::Instance()->taskView.Get()))
                                           .leaderboard)
                .Get();
        // The wait ends on any of three outcomes: there is no board, its data arrived, or it hid
        // itself as it does after a failed load. Waiting for data alone would run to the timeout
        // in the other two.
        EXPECT_TRUE(RunUntil([&] { return board == nullptr || board->data().has_value() || !Shown(board); }));
        // A condition that stays false makes RunUntil run for the whole time given; other tests
        // here use the same trick as a plain delay.
        RunUntil([] { return false; }, 0.3);  // the avatars
        return Require(board, "the leaderboard");
    }
};

TEST_F(LeaderboardTest, ThreeRankedPlayersFillThreeRowsWithMedalsAndTheUnrankedPlayerShowsNoPlace) {
    AddRival("阿甲", 7, true);
    AddRival("阿乙", 5, false);
    AddRival("阿丙", 3, true);
    UILeaderboard& board = ShowTaskTab();
    // The list holds ten rows however many players are ranked; with three rivals, rows 3 to 9 must
    // be inactive.
    ASSERT_EQ(board.rankItems.size(), 10u);
    EXPECT_FALSE(Shown(board.loadingAnim.Get()));
    EXPECT_FALSE(Shown(board.emptyTip.Get()));
    for (size_t i = 0; i < board.rankItems.size(); ++i) {
        SCOPED_TRACE(i);
        const UIRankItem& row = Require(board.rankItems[i].Get());
        ASSERT_EQ(Shown(&row), i < 3);
        if (i >= 3) {
            continue;
        }
        // Places 1 to 3 each have a medal and a background sprite of their own, held by the row
        // itself, so the expected sprites come from the row under test.
        const auto& medal = i == 0 ? row.top1Sprite : i == 1 ? row.top2Sprite : row.top3Sprite;
        const auto& bg = i == 0 ? row.top1bgSprite : i == 1 ? row.top2bgSprite : row.top3bgSprite;
        EXPECT_TRUE(Shown(row.rankingImg.Get()));
        EXPECT_EQ(row.rankingImg->sprite(), medal);
        EXPECT_EQ(row.bgImg->sprite(), bg);
        EXPECT_FALSE(Shown(row.rankingText.Get()));
    }
    const UIRankItem& first = Require(board.rankItems[0].Get());
    EXPECT_EQ(TextOf(first.nameText), "阿甲");
    EXPECT_EQ(TextOf(first.countText), "7");
    EXPECT_EQ(TextOf(first.rewardText), "20元");
    // The second rival was added unbound, without a profile on the server, so the row shows a name
    // with the guest prefix rather than "阿乙".
    EXPECT_TRUE(TextOf(Require(board.rankItems[1].Get()).nameText).starts_with("游客"));

    // The player has no streak in this test, so the row for their own result shows the "not
    // ranked" text where a number would stand.
    const UIRankItem& mine = Require(board.myRankItem.Get());
    EXPECT_EQ(TextOf(mine.rankingText), "未上榜");
    EXPECT_TRUE(Shown(mine.rankingText.Get()));
    EXPECT_FALSE(Shown(mine.rankingImg.Get()));
    World().Screenshot(DataDir() / "leaderboard.png");  // draws the real tab
}

TEST_F(LeaderboardTest, ThePlayersOwnRowShowsItsPlaceAsANumberEvenAtTheTop) {
    // A run of 9 beats the rival's 4, which puts the player first both in the list and in their
    // own row. The two rows must differ: a medal in the list, the figure 1 below it.
    OwnRun(9);
    AddRival("阿甲", 4, true);
    UILeaderboard& board = ShowTaskTab();
    const UIRankItem& mine = Require(board.myRankItem.Get());
    EXPECT_EQ(TextOf(mine.rankingText), "1");
    EXPECT_TRUE(Shown(mine.rankingText.Get()));
    EXPECT_FALSE(Shown(mine.rankingImg.Get()));
    EXPECT_EQ(TextOf(mine.rewardText), "20元");
    EXPECT_TRUE(Shown(Require(board.rankItems[0].Get()).rankingImg.Get()))
        << "the same place in the list has its medal";
}

TEST_F(LeaderboardTest, RowsShowRewardsInWholeYuanAndPlacesBeyondTheMedalsAsNumbers) {
    // Rewards are in fen, a hundredth of a yuan, and the row drops the remainder: 1999 gives 19
    // and 99 gives 0. A ranking of 0 means not ranked.
    struct Case {
        int32_t fen;
        int32_t ranking;
        const char* reward;
        const char* place;
    };
    UILeaderboard& board = ShowTaskTab();
    EXPECT_TRUE(Shown(board.emptyTip.Get())) << "nobody on the board yet";
    EXPECT_FALSE(Shown(board.rankItems[0].Get()));
    // This row is hidden on the empty board but can still be filled directly. Its place comes from
    // the argument, not from its index: the fourth row shows 10 in the second case.
    UIRankItem& row = Require(board.rankItems[3].Get());
    for (const Case& c :
         std::vector<Case>{{1999, 4, "19元", "4"}, {100, 10, "1元", "10"}, {99, 0, "0元", "未上榜"}}) {
        SCOPED_TRACE(c.fen);
        Run(row.InitAsync({"某人", "", 3, c.fen}, c.ranking, false));
        EXPECT_EQ(TextOf(row.rewardText), c.reward);
        EXPECT_EQ(TextOf(row.rankingText), c.place);
        EXPECT_FALSE(Shown(row.rankingImg.Get()));
        EXPECT_EQ(row.bgImg->sprite(), nullptr) << "the plain row background";
    }
}

TEST_F(LeaderboardTest, AvatarsComeThroughTheNetworkCacheAndAFailedOneShowsTheDefault) {
    const std::string url = Services().StaticUrl("avatars/a01.png");
    const std::shared_ptr<Engine::Sprite> picture = Run(Movie::UI::GameUIUtils::GetAvatarSprite(url));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size().x, 96);
    EXPECT_EQ(picture->pivot().x, 0);
    EXPECT_EQ(picture->pivot().y, 0);
    EXPECT_TRUE(OrlinFramework::Res::NetResTools::CheckHasCache(url));

    const std::shared_ptr<Engine::Sprite> fallback = Run(Movie::UI::GameUIUtils::GetDefaultAvatarSprite());
    ASSERT_NE(fallback, nullptr);
    // Both an empty address and one the server has no file for must end in the default picture.
    // Textures are compared rather than sprites, so a separate sprite over the same texture still
    // counts.
    for (const std::string& bad : {std::string(), Services().StaticUrl("avatars/none.png")}) {
        SCOPED_TRACE(bad);
        const std::shared_ptr<Engine::Sprite> shown = Run(Movie::UI::GameUIUtils::GetAvatarSprite(bad));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->texture(), fallback->texture());
    }

    AddRival("阿甲", 6, true);
    UILeaderboard& board = ShowTaskTab();
    const UIRankItem& first = Require(board.rankItems[0].Get());
    // The bound rival's profile points at the 96-pixel picture checked above, so a sprite of that
    // width shows that the row's own avatar arrived. It may load after the row's texts, hence the
    // wait.
    EXPECT_TRUE(
        RunUntil([&] { return first.avatarImg->sprite() && first.avatarImg->sprite()->size().x == 96; }));
}

TEST_F(LeaderboardTest, WithTheSwitchOffTheTabShowsNoBoardAndAFailedLoadHidesItWithAToast) {
    Movie::ABTest::ABTestManager::Instance().rankShow = "1";
    OpenGameScene();
    auto* tab =
        dynamic_cast<Movie::UIView::TaskView*>(Movie::UIView::ViewController::Instance()->taskView.Get());
    Require(tab).Show();
    RunUntil([] { return false; }, 0.2);
    EXPECT_FALSE(Shown(tab->leaderboard.Get()));

    Movie::ABTest::ABTestManager::Instance().rankShow = "2";
    // The switch goes back on before the network is cut, so this second Show does try to load the
    // board, and the failure must lead to the toast and a hidden board.
    TakeNetworkDown();
    tab->Show();
    EXPECT_TRUE(RunUntil([] { return ToastOnScreen() == UILeaderboard::kLoadFailedToast; }, 5));
    EXPECT_FALSE(Shown(tab->leaderboard.Get()));
    tab->Hide();
    EXPECT_FALSE(tab->leaderboard->data().has_value());
}

// --- The previous day's result ---

class RankPopupTest : public LeaderboardTest {
public:
    // Opens the popup with a record supplied by the caller, so a test can show any status without
    // preparing the server for it. The returned Ref turns false once the popup is destroyed, which
    // the tests use to detect that a close has finished.
    Engine::Ref<UIRankPopup> OpenPopup(const Movie::Server::RankPopupInfoResponse& info) {
        auto open = OrlinFramework::UI::UIManager::Instance()->OpenUIAsync<UIRankPopup>(
            UIRankPopup::kPath, nullptr, Engine::Args{info});
        Await(open);
        return open.Result();
    }
    // Asks the server for the previous day's result. A failed request is recorded as a test
    // failure, and an empty record is returned so that the caller can go on.
    Movie::Server::RankPopupInfoResponse Yesterday() {
        const std::optional<Movie::Server::RankPopupInfoResponse> info = Run(ServerManager::RankPopupInfo());
        EXPECT_TRUE(info.has_value());
        return info.value_or(Movie::Server::RankPopupInfoResponse{});
    }
    // Reads the server's store directly, under the day before the server's today, so it turns true
    // only when the close has reached the server, not when the popup merely vanishes.
    bool ServerToldClosed() {
        return Services().database.Read([&](QuizServer::Transaction& tx) {
            return QuizServer::RankStore::PopupClosed(
                tx, Player(), Services().timeZone.DayNumber(ServerClock().NowSeconds()) - 1);
        });
    }
};

TEST_F(RankPopupTest, EachStatusSetsTheButtonTheDescriptionTheTitleTheArtAndTheSize) {
    struct Case {
        int32_t status;
        const char* button;
        const char* desc;  // nullptr: hidden
        bool congrats;
        float height;
    };
    // A null description means the label is hidden, while the empty one for status 4 means it is
    // active without text. Status 1 puts need_right_count, here 4, into its sentence; status 0
    // says 2 although the record holds the same 4.
    for (const Case& c : std::vector<Case>{{0, "关闭", "很遗憾!距离上榜只需连续答对2道题目", false, 460},
                                           {1, "关闭", "很遗憾!距离获奖只需再连续答对4道题目", false, 460},
                                           {2, "领取", nullptr, true, 520},
                                           {4, "关闭", "", false, 460}}) {
        SCOPED_TRACE(c.status);
        Movie::Server::RankPopupInfoResponse info;
        info.status = c.status;
        // Status 0 is the unranked result, so its ranking is 0 and the popup must leave the place
        // text empty.
        info.ranking = c.status == 0 ? 0 : 7;
        info.continuous_right_count = 5;
        info.need_right_count = 4;
        info.rank_date = "2025-12-28";
        UIRankPopup& popup = Require(OpenPopup(info).Get(), "the popup");
        EXPECT_EQ(TextOf(popup.getBtnText), c.button);
        EXPECT_EQ(Shown(popup.descText.Get()), c.desc != nullptr);
        ASSERT_TRUE(popup.prizeArt);
        // The check covers the parents as well, because the art is out of sight when the card
        // around it is inactive, whatever its own flag says.
        EXPECT_EQ(popup.prizeArt->activeInHierarchy(), c.status == 2)
            << "the prize's art fills the prize card";
        if (c.desc != nullptr) {
            EXPECT_EQ(TextOf(popup.descText), c.desc);
        }
        // Comparing two booleans checks both directions: the congratulations title must be there
        // for status 2 and must be absent for the others.
        EXPECT_EQ(popup.titleImg->sprite() == popup.titleCongratsSprite, c.congrats);
        EXPECT_EQ(Require(dynamic_cast<Engine::RectTransform*>(popup.popupRect.Get())).sizeDelta().y,
                  c.height);
        EXPECT_EQ(TextOf(popup.rankingText), c.status == 0 ? "" : "第 <color=#FFF664>7</color> 名");
        EXPECT_EQ(TextOf(popup.infoText),
                  "连续答对：<color=#FFC944>5</color>\n<color=#869EF8>2025-12-28</color>");
        if (c.status == 2) {
            World().RunFor(0.4);
            World().Screenshot(DataDir() / "rank-popup.png");  // draws the real popup
        }
        popup.Close();
        // Gives the close a moment to take effect before the next status opens the same page
        // again.
        RunUntil([] { return false; }, 0.05);
    }
}

TEST_F(RankPopupTest, TheMainScreenOpensYesterdaysResultAndItIsNotOfferedAgainAfterItsClose) {
    // The streak has to be stored before the scene opens, since the main screen asks for the
    // result by itself. A run of 2 leaves 1 more to go, as the description below says.
    OwnRun(2, 1);  // first place, but too short a run for a prize
    OpenGameScene();
    ASSERT_TRUE(RunUntil([] { return TestWorld::FindPage<UIRankPopup>() != nullptr; }, 10));
    UIRankPopup& popup = Require(TestWorld::FindPage<UIRankPopup>(), "the rank popup");
    EXPECT_EQ(popup.Status(), 1);
    EXPECT_EQ(TextOf(popup.rankingText), "第 <color=#FFF664>1</color> 名");
    EXPECT_EQ(TextOf(popup.descText), "很遗憾!距离获奖只需再连续答对1道题目");
    EXPECT_EQ(TextOf(popup.getBtnText), "关闭");
    // The plain reference must not be used once the popup is destroyed, so a Ref is taken before
    // the press to watch for that.
    const Engine::Ref<UIRankPopup> ref(&popup);
    popup.getBtn->Press();
    EXPECT_TRUE(RunUntil([&] { return !ref && ServerToldClosed(); }));
    EXPECT_EQ(Yesterday().not_show, 1);
}

TEST_F(RankPopupTest, GivingUpAPrizeAsksFirstAndEveryCloseTellsTheServer) {
    OwnRun(6, 1);
    const Movie::Server::RankPopupInfoResponse info = Yesterday();
    ASSERT_EQ(info.status, 2);
    const Engine::Ref<UIRankPopup> popup = OpenPopup(info);
    // With a prize waiting, the close button only brings up the question. Cancelling it must leave
    // the popup open and the server untold; only the OK button further down really closes.
    Require(popup.Get()).closeBtn->Press();
    EXPECT_TRUE(popup->confirmPopup->activeSelf());
    popup->cancleBtn->Press();
    EXPECT_FALSE(popup->confirmPopup->activeSelf());
    EXPECT_FALSE(popup->IsClosed());
    EXPECT_FALSE(ServerToldClosed());

    World().RunFor(0.6);  // past the buttons' click throttle
    popup->closeBtn->Press();
    EXPECT_TRUE(popup->confirmPopup->activeSelf());
    popup->okBtn->Press();
    EXPECT_TRUE(popup->IsClosed());
    // IsClosed is true right after the press, but the object's destruction and the message to the
    // server take further frames, so both are waited for.
    EXPECT_TRUE(RunUntil([&] { return !popup && ServerToldClosed(); }));
    EXPECT_EQ(Yesterday().not_show, 1) << "the same result is not offered again";
}

TEST_F(RankPopupTest, ACollectedPrizeIsToastedInYuanAndClosesThePopup) {
    BindOnServer();
    // What the binding's reply tells the client.
    Movie::Data::PlayerData::Instance().Avarta().SetValue(Services().StaticUrl("avatars/a02.png"));
    // The client judges binding by its own player data, not by the server's. If this were false,
    // CollectAsync would open the binding window instead of collecting.
    ASSERT_TRUE(ServerManager::IsBind());
    OwnRun(6, 1);
    const Engine::Ref<UIRankPopup> popup = OpenPopup(Yesterday());
    Run(Require(popup.Get()).CollectAsync());
    EXPECT_TRUE(RunUntil([] { return ToastOnScreen() == "成功提现20元"; }, 5)) << ToastOnScreen();
    EXPECT_TRUE(RunUntil([&] { return !popup && ServerToldClosed(); }));
}

TEST_F(RankPopupTest, TheWithdrawnAmountIsFlooredToFenAndRefusalsKeepThePopupWithTheirToast) {
    struct Case {
        int32_t fen;
        const char* toast;
    };
    // Unlike the board's rows, the toast keeps the fen: 1999 reads 19.99 here but 19 there. Whole
    // amounts carry no decimals, so 2000 reads 20.
    for (const Case& c : std::vector<Case>{{1234, "成功提现12.34元"},
                                           {2000, "成功提现20元"},
                                           {1, "成功提现0.01元"},
                                           {1999, "成功提现19.99元"}}) {
        EXPECT_EQ(UIRankPopup::WithdrawnToast(c.fen), c.toast);
    }
    // The client thinks the account bound, the server does not.
    Movie::Data::PlayerData::Instance().Avarta().SetValue("http://127.0.0.1/a.png");
    OwnRun(6, 1);
    const Engine::Ref<UIRankPopup> popup = OpenPopup(Yesterday());
    // The avatar alone makes the client take the account as bound, so the request does go out and
    // the server refuses it. The popup must stay open with status 2, as before the attempt.
    Run(Require(popup.Get()).CollectAsync());
    EXPECT_TRUE(RunUntil([] { return ToastOnScreen() == "未绑定微信"; }, 5)) << ToastOnScreen();
    EXPECT_FALSE(popup->IsClosed());
    EXPECT_EQ(popup->Status(), 2);
}

TEST_F(RankPopupTest, WithoutABoundAccountAndNoBindingTheNothingIsRequestedAndThePopupStays) {
    OwnRun(6, 1);
    const Engine::Ref<UIRankPopup> popup = OpenPopup(Yesterday());
    // Counted after the popup is open, because fetching the previous day's result is itself an
    // exchange with the server.
    const int before = exchanges;
    // The task is started but not run to its end here, since it waits for the binding window,
    // which the test has to close first. Run then finishes it, and the exchange count must not
    // have moved.
    Engine::Task<> collect = Require(popup.Get()).CollectAsync();
    // The binding window opens; the player closes it without binding.
    ASSERT_TRUE(RunUntil([] { return TestWorld::FindPage<LinkWeChatWindow>() != nullptr; }, 5.0));
    TestWorld::FindPage<LinkWeChatWindow>()->OnCloseButtonClicked();
    Run(std::move(collect));
    EXPECT_EQ(exchanges, before);
    EXPECT_FALSE(popup->IsClosed());
}

}  // namespace
