/*
 * Plays the prize wheel against a game server that runs with the test, from the withdraw page's
 * entry to the popup and the account books. A test logs in, sets the player's counters on the
 * server, opens the page and then the wheel, which can spin once it has its spin count. Starting a
 * spin asks the server first; the light runs after the prize is drawn, and then the wheel closes
 * and the prize is shown. The tests therefore compare what the client displays with what the
 * server recorded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Format.hpp"
#include "game/Config/LinkWeChatWindow.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/Lottery.hpp"
#include "game/Movie/Redeem/UILotteryRewardPopup.hpp"
#include "game/Movie/Server/AccountRecords.hpp"
#include "game/Movie/Server/QuizRecords.hpp"
#include "game/Movie/WithdrawCashChance.hpp"
#include "game/Movie/WithdrawChance.hpp"
#include "game/OrlinFramework/Utility.hpp"
#include "server/src/storage/database.h"
#include "tests/game/Movie/Redeem/WithdrawPageFixture.hpp"

namespace {

using Movie::LocalStorage;
using Movie::Lottery;
using Movie::Data::PlayerData;
using Movie::Redeem::RewardType;
using Movie::Redeem::UILotteryRewardPopup;
using Movie::Redeem::UIWithDrawPage;
using Movie::Server::ServerManager;
using TestSupport::Require;
using TestSupport::TestWorld;
using WithdrawTesting::WithdrawPageTest;

class LotteryTest : public WithdrawPageTest {
public:
    // Opens the wheel from the withdraw page's entry and waits until it may spin.
    Lottery& OpenWheel(UIWithDrawPage& page) {
        // Waits in two stages: first for the page to exist, then for its spin count to arrive. It
        // returns a reference, so it uses EXPECT, since the ASSERT macros work only in functions
        // returning void; Require stops the test if the page is not there.
        page.openLottery();
        EXPECT_TRUE(RunUntil([] { return TestWorld::FindPage<Lottery>() != nullptr; }, 5.0)) << "the wheel";
        Lottery& wheel = Require(TestWorld::FindPage<Lottery>(), "the wheel");
        EXPECT_TRUE(RunUntil([&] { return wheel.IsReady(); }, 5.0)) << "the spin count";
        Settle();
        return wheel;
    }
    static bool WheelOpen() { return TestWorld::FindPage<Lottery>() != nullptr; }
};

TEST_F(LotteryTest, ASpinLightsThirtyTwoCellsAnEighthOfASecondApartAndStopsOnTheEighth) {
    LogIn();
    // The last argument is the moment the chance lapses, here 300 s ahead, so the countdown cannot
    // run out during the test.
    SetServerCounters(10, 5, 5, ServerNow() + 300);
    UIWithDrawPage& page = OpenWithdrawTab();
    ASSERT_TRUE(RunUntil([&] { return page.withdrawChance->IsTicking(); }, 5.0));
    Lottery& wheel = OpenWheel(page);
    EXPECT_EQ(wheel._spinCount, 1) << "the player's first spin";
    ASSERT_TRUE(RunUntil([&] { return wheel.IsTicking(); }, 5.0)) << "the lapse countdown runs";
    // Kept to show after the spin that the countdown text has not moved.
    const std::string before = wheel.timeText->text();

    wheel.StartSpin();
    // The first cell lights up only once the server has answered, so the timing below is counted
    // from this point and not from the button.
    ASSERT_TRUE(RunUntil([&] { return wheel.LitSteps() == 1; }, 5.0)) << "the server drew the prize";
    EXPECT_FALSE(wheel.CloseBtn->sceneObject()->activeSelf()) << "no closing while it spins";
    EXPECT_FALSE(wheel.SpinBtn->interactable());
    EXPECT_FALSE(wheel.IsTicking()) << "the countdown froze";
    EXPECT_EQ(wheel.HightImg.Get(), wheel.ItemImg[0].Get());
    std::vector<int> litOrder{0};
    // Starts at 1 because the first cell is already lit. 31 steps of 0.125 s bring the count to
    // 32.
    for (int step = 1; step < 32; ++step) {
        Advance(0.125);
        ASSERT_EQ(wheel.LitSteps(), step + 1) << "one cell each eighth of a second";
        for (int cell = 0; cell < 8; ++cell) {
            if (wheel.ItemImg[cell].Get() == wheel.HightImg.Get()) {
                litOrder.push_back(cell);
            }
        }
        int lit = 0;
        // Counts the lit sprites separately from the highlighted cell's reference, so a cell that
        // was left lit behind the light is noticed.
        for (const auto& cell : wheel.ItemImg) {
            lit += cell->sprite() == wheel.HighSp ? 1 : 0;
        }
        ASSERT_EQ(lit, 1) << "one cell lit at a time";
    }
    EXPECT_EQ(litOrder.back(), 7) << "the light stops on the eighth cell";
    for (size_t i = 0; i < litOrder.size(); ++i) {
        // 32 steps over 8 cells are four laps. The last index is 31, and 31 % 8 = 7, the eighth
        // cell.
        ASSERT_EQ(litOrder[i], static_cast<int>(i % 8)) << "four laps in order";
    }
    EXPECT_EQ(wheel.timeText->text(), before);

    // The prize: the page closes, the wheel entry goes and the won chance shows up.
    Advance(0.125);
    Advance(0.25);
    ASSERT_TRUE(RunUntil([] { return !WheelOpen(); }, 5.0));
    EXPECT_FALSE(Active("Scroll/Content/WithdrawChance"));
    EXPECT_TRUE(Active("Scroll/Content/WithdrawNextChance"));
    EXPECT_TRUE(RunUntil([&] { return page.withdrawCashChance->IsTicking(); }, 5.0));
    EXPECT_EQ(page.withdrawCashChance->descText->text(), "提现0.30元");
    EXPECT_EQ(LocalStorage::ScbWithdrawalProgress().Value(), 0);
    // Polled, because the report may reach the server after the page has closed.
    EXPECT_TRUE(RunUntil([&] { return EventCount("cus_turntable_click") > 0; }, 5.0));
}

TEST_F(LotteryTest, AChanceLapsingAtOpeningClosesTheWheelButAPastOneOnlyHidesTheCountdown) {
    struct Case {
        int64_t secondsLeft;
        bool closes;
    };
    LogIn();
    UIWithDrawPage& page = OpenWithdrawTab();
    // With 0 seconds left the chance lapses just as the countdown starts, and the wheel closes. At
    // -20 it had lapsed long before, and the wheel stays open without its countdown.
    for (const Case& c : std::vector<Case>{{0, true}, {-20, false}}) {
        SCOPED_TRACE(c.secondsLeft);
        SetServerCounters(10, 5, 5, ServerNow() + 300);  // a chance to get the spin count with
        page.openLottery();
        ASSERT_TRUE(RunUntil([] { return WheelOpen(); }, 5.0));
        Lottery& wheel = *TestWorld::FindPage<Lottery>();
        // The countdown's own fetch sees the lapse time the test sets now.
        wheel.totalSec = static_cast<int32_t>(c.secondsLeft);
        // The countdown already started when the page opened. It is stopped and its started flag
        // cleared, so that startTimer begins again with the new lapse time.
        wheel.stopTimer();
        wheel._timerStarted = false;
        SetServerCounters(10, 5, 5, ServerNow() + c.secondsLeft);
        wheel.startTimer();
        Settle();
        // The result is ignored on purpose: in the second case the wheel should stay, and this
        // gives it a full second in which it could wrongly close.
        RunUntil([&] { return !WheelOpen(); }, 1.0);
        EXPECT_EQ(!WheelOpen(), c.closes);
        if (!c.closes) {
            EXPECT_FALSE(wheel.timeText->sceneObject()->activeSelf());
            wheel.OnClosedButton();
            ASSERT_TRUE(RunUntil([] { return !WheelOpen(); }, 2.0));
        }
    }
}

TEST_F(LotteryTest, ARefusedSpinClosesTheWheelWithoutAPrize) {
    LogIn();
    UIWithDrawPage& page = OpenWithdrawTab();
    Lottery& wheel = OpenWheel(page);  // no chance open on the server: the spin is refused
    // Read before the spin, so the check below shows that a refusal credits nothing.
    const int32_t cash = PlayerData::Instance().Cash().Value();
    wheel.StartSpin();
    ASSERT_TRUE(RunUntil([] { return !WheelOpen(); }, 5.0));
    EXPECT_EQ(PlayerData::Instance().Cash().Value(), cash);
    EXPECT_EQ(EventCount("cus_turntable_click"), 0u);
}

TEST_F(LotteryTest, WithoutASpinCountTheSpinButtonStaysLocked) {
    LogIn();
    UIWithDrawPage& page = OpenWithdrawTab();
    // Cut after the page is open, so the wheel itself can still appear while its request for the
    // spin count gets no answer.
    TakeNetworkDown();
    page.openLottery();
    ASSERT_TRUE(RunUntil([] { return WheelOpen(); }, 5.0));
    Lottery& wheel = *TestWorld::FindPage<Lottery>();
    // The condition is never true, so this simply lets one second pass, time enough for a count to
    // show up if one were coming.
    RunUntil([] { return false; }, 1.0);
    EXPECT_FALSE(wheel.IsReady());
    EXPECT_FALSE(wheel.SpinBtn->interactable());
    // A locked spin button must not trap the player: closing still works without the network.
    Press("UIRoot/Canvas_Popup/Lottery/Content/CloseBtn");
    EXPECT_TRUE(RunUntil([] { return !WheelOpen(); }, 2.0));
}

// The books' wheel prizes of this device's player: "cash 20" or "coin 500", in order.
std::vector<std::string> WheelPrizesOnServer(GameServerTesting::GameServerTest& test) {
    const int64_t player = test.Player();
    return test.Services().database.Read([&](QuizServer::Transaction& tx) {
        // Filtering by the reason leaves out the player's other ledger entries, and ordering by id
        // returns the prizes in the order they were booked.
        QuizServer::Statement q = tx.Prepare(
            "SELECT currency, delta FROM ledger_entries WHERE player_id = ? AND reason = 'wheel.prize' "
            "ORDER BY id");
        q.Bind(1, player);
        std::vector<std::string> rows;
        while (q.Step()) {
            rows.push_back(q.Text(0) + " " + std::to_string(q.Int(1)));
        }
        return rows;
    });
}

TEST_F(LotteryTest, AChanceWonByAnswersIsSpunFromTheWithdrawPageAndItsPopupShowsWhatTheSpinCredited) {
    const std::string popup = "UIRoot/Canvas_Popup/UILotteryRewardPopup/";
    LogIn();
    // Binding comes first, because the later withdraw tap is expected to close the popup and not
    // to open the WeChat link window.
    ASSERT_TRUE(Run(ServerManager::Bind()).has_value()) << "the player's WeChat account is bound";
    // One right answer short of the first wheel chance; the reported answer opens it.
    SetServerCounters(4, 4, 5, 0);
    const std::optional<Movie::Server::AnswerResultResponse> counted =
        Run(ServerManager::AnswerResultPost(1));
    ASSERT_TRUE(counted.has_value());
    ASSERT_EQ(counted->has_wheel_reward, 1) << "the server opened a wheel chance";
    UIWithDrawPage& page = OpenWithdrawTab();
    ASSERT_TRUE(RunUntil([] { return Active("Scroll/Content/WithdrawChance"); }, 5.0)) << "the wheel entry";
    const int32_t cashBefore = PlayerData::Instance().Cash().Value();

    // The player's first spin: the server's prize is a withdraw chance of 30 fen.
    ASSERT_TRUE(World().Tap(std::string(WithdrawTesting::kPage) + "Scroll/Content/WithdrawChance/DrawBtn"));
    ASSERT_TRUE(RunUntil([] { return WheelOpen(); }, 5.0));
    Lottery& wheel = *TestWorld::FindPage<Lottery>();
    ASSERT_TRUE(RunUntil([&] { return wheel.IsReady(); }, 5.0));
    ASSERT_TRUE(World().Tap("UIRoot/Canvas_Popup/Lottery/Content/Board/SpinBtn"));
    ASSERT_TRUE(RunUntil([&] { return wheel.LitSteps() == 1; }, 5.0)) << "the server drew the prize";
    // 32 steps of 0.125 s make 4 s, which leaves 1.5 s for late frames and the closing pause.
    Advance(5.5);  // the chase light's four laps (a frame late each) and the pause after them
    ASSERT_TRUE(RunUntil([] { return TestWorld::FindPage<UILotteryRewardPopup>() != nullptr; }, 5.0));
    UILotteryRewardPopup& chance = *TestWorld::FindPage<UILotteryRewardPopup>();
    EXPECT_EQ(chance.spinCount, 1);
    EXPECT_EQ(chance.curType, RewardType::Draw);
    // 30 fen are 0.30 yuan, the same amount the withdraw page shows for the chance.
    EXPECT_EQ(
        Require(Require(TestWorld::Find(popup + "MainContent/numText")).GetComponent<Engine::Text>()).text(),
        "+0.30元");
    EXPECT_TRUE(Require(TestWorld::Find(popup + "MainContent/icon/badge")).activeInHierarchy());
    EXPECT_TRUE(WheelPrizesOnServer(*this).empty()) << "a withdraw chance credits nothing";
    Advance(0.5);
    ASSERT_TRUE(World().Tap(popup + "MainContent/DrawButton"));
    ASSERT_TRUE(RunUntil([] { return TestWorld::FindPage<UILotteryRewardPopup>() == nullptr; }, 5.0))
        << "a bound player's withdraw tap closes the popup";
    EXPECT_EQ(TestWorld::FindPage<LinkWeChatWindow>(), nullptr) << "no binding needed";
    EXPECT_TRUE(RunUntil([&] { return page.withdrawCashChance->IsTicking(); }, 5.0));
    EXPECT_EQ(page.withdrawCashChance->descText->text(), "提现0.30元") << "the page holds the chance";
    EXPECT_EQ(PlayerData::Instance().Cash().Value(), cashBefore);

    // The next chance, 20 right answers later, spun the same way: now cash or coins.
    SetServerCounters(24, 24, 25, 0);
    const std::optional<Movie::Server::AnswerResultResponse> next = Run(ServerManager::AnswerResultPost(1));
    ASSERT_TRUE(next.has_value());
    ASSERT_EQ(next->has_wheel_reward, 1);
    // The counters were changed on the server behind the page's back, so it has to be shown again
    // before its wheel entry can appear.
    page.OnPageShow();  // the player comes back to the "me" tab
    AwaitList();
    Settle();
    ASSERT_TRUE(Active("Scroll/Content/WithdrawChance"));
    ASSERT_TRUE(World().Tap(std::string(WithdrawTesting::kPage) + "Scroll/Content/WithdrawChance/DrawBtn"));
    ASSERT_TRUE(RunUntil([] { return WheelOpen(); }, 5.0));
    // The first wheel page has closed, so the new one is looked up and the old reference is not
    // used again.
    Lottery& again = *TestWorld::FindPage<Lottery>();
    ASSERT_TRUE(RunUntil([&] { return again.IsReady(); }, 5.0));
    EXPECT_EQ(again._spinCount, 2);
    ASSERT_TRUE(World().Tap("UIRoot/Canvas_Popup/Lottery/Content/Board/SpinBtn"));
    ASSERT_TRUE(RunUntil([&] { return again.LitSteps() == 1; }, 5.0));
    Advance(5.5);
    ASSERT_TRUE(RunUntil([] { return TestWorld::FindPage<UILotteryRewardPopup>() != nullptr; }, 5.0));
    const std::vector<std::string> prizes = WheelPrizesOnServer(*this);
    // The first spin booked nothing, so the one row here must belong to this second spin.
    ASSERT_EQ(prizes.size(), 1u) << "the spin credited its prize once";
    UILotteryRewardPopup& prize = *TestWorld::FindPage<UILotteryRewardPopup>();
    // The draw may be either kind, so the expected popup is derived from the booked row. A row
    // "cash 20" calls for the cash type and a reward number of 20.
    const bool cash = prizes[0].rfind("cash ", 0) == 0;
    EXPECT_EQ(prize.curType, cash ? RewardType::Cash : RewardType::Coin);
    EXPECT_EQ((cash ? "cash " : "coin ") + std::to_string(prize.rewardNum), prizes[0]);
    EXPECT_EQ(
        Require(TestWorld::Find(popup + "MainContent/numText")).GetComponent<Engine::Text>()->text(),
        cash ? Engine::Format("+{0}元", OrlinFramework::Utility::GetNumberWithDot(prize.rewardNum / 100.0f))
             : Engine::Format("+{0}颗", prize.rewardNum));
    EXPECT_EQ(prize.icon->sprite(), cash ? prize.CashIcon : prize.CoinIcon);
    // Read from the server before the tap, so it serves twice: to check the client's balance now,
    // and to show after the tap that nothing was added.
    const int64_t serverCash = ServerCash();
    EXPECT_EQ(PlayerData::Instance().Cash().Value(), serverCash) << "the balance from the spin's reply";

    // Spin 2 takes the prize with a tap: the popup closes and the books stay as the spin left them.
    Advance(0.5);
    ASSERT_TRUE(World().Tap(popup + "MainContent/AdsButton"));
    ASSERT_TRUE(RunUntil([] { return TestWorld::FindPage<UILotteryRewardPopup>() == nullptr; }, 2.0));
    Settle();
    // The prize was booked by the spin itself. A second row here would mean that taking it from
    // the popup had paid it again.
    EXPECT_EQ(WheelPrizesOnServer(*this), prizes);
    EXPECT_EQ(ServerCash(), serverCash);
}

}  // namespace
