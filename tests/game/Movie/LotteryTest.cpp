#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/Lottery.hpp"
#include "game/Movie/WithdrawCashChance.hpp"
#include "game/Movie/WithdrawChance.hpp"
#include "tests/game/Movie/Redeem/WithdrawPageFixture.hpp"

namespace {

using Movie::LocalStorage;
using Movie::Lottery;
using Movie::Data::PlayerData;
using Movie::Redeem::UIWithDrawPage;
using TestSupport::Require;
using TestSupport::TestWorld;
using WithdrawTesting::WithdrawPageTest;

class LotteryTest : public WithdrawPageTest {
public:
    // Opens the wheel from the withdraw page's entry and waits until it may spin.
    Lottery& OpenWheel(UIWithDrawPage& page) {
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
    SetServerCounters(10, 5, 5, ServerNow() + 300);
    UIWithDrawPage& page = OpenWithdrawTab();
    ASSERT_TRUE(RunUntil([&] { return page.withdrawChance->IsTicking(); }, 5.0));
    Lottery& wheel = OpenWheel(page);
    EXPECT_EQ(wheel._spinCount, 1) << "the player's first spin";
    ASSERT_TRUE(RunUntil([&] { return wheel.IsTicking(); }, 5.0)) << "the lapse countdown runs";
    const std::string before = wheel.timeText->text();

    wheel.StartSpin();
    ASSERT_TRUE(RunUntil([&] { return wheel.LitSteps() == 1; }, 5.0)) << "the server drew the prize";
    EXPECT_FALSE(wheel.CloseBtn->sceneObject()->activeSelf()) << "no closing while it spins";
    EXPECT_FALSE(wheel.SpinBtn->interactable());
    EXPECT_FALSE(wheel.IsTicking()) << "the countdown froze";
    EXPECT_EQ(wheel.HightImg.Get(), wheel.ItemImg[0].Get());
    std::vector<int> litOrder{0};
    for (int step = 1; step < 32; ++step) {
        Advance(0.125);
        ASSERT_EQ(wheel.LitSteps(), step + 1) << "one cell each eighth of a second";
        for (int cell = 0; cell < 8; ++cell) {
            if (wheel.ItemImg[cell].Get() == wheel.HightImg.Get()) {
                litOrder.push_back(cell);
            }
        }
        int lit = 0;
        for (const auto& cell : wheel.ItemImg) {
            lit += cell->sprite() == wheel.HighSp ? 1 : 0;
        }
        ASSERT_EQ(lit, 1) << "one cell lit at a time";
    }
    EXPECT_EQ(litOrder.back(), 7) << "the light stops on the eighth cell";
    for (size_t i = 0; i < litOrder.size(); ++i) {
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
    EXPECT_TRUE(RunUntil([&] { return EventCount("cus_turntable_click") > 0; }, 5.0));
}

TEST_F(LotteryTest, AChanceLapsingAtOpeningClosesTheWheelButAPastOneOnlyHidesTheCountdown) {
    struct Case {
        int64_t secondsLeft;
        bool closes;
    };
    LogIn();
    UIWithDrawPage& page = OpenWithdrawTab();
    for (const Case& c : std::vector<Case>{{0, true}, {-20, false}}) {
        SCOPED_TRACE(c.secondsLeft);
        SetServerCounters(10, 5, 5, ServerNow() + 300);  // a chance to get the spin count with
        page.openLottery();
        ASSERT_TRUE(RunUntil([] { return WheelOpen(); }, 5.0));
        Lottery& wheel = *TestWorld::FindPage<Lottery>();
        // The countdown's own fetch sees the lapse time the test sets now.
        wheel.totalSec = static_cast<int32_t>(c.secondsLeft);
        wheel.stopTimer();
        wheel._timerStarted = false;
        SetServerCounters(10, 5, 5, ServerNow() + c.secondsLeft);
        wheel.startTimer();
        Settle();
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
    const int32_t cash = PlayerData::Instance().Cash().Value();
    wheel.StartSpin();
    ASSERT_TRUE(RunUntil([] { return !WheelOpen(); }, 5.0));
    EXPECT_EQ(PlayerData::Instance().Cash().Value(), cash);
    EXPECT_EQ(EventCount("cus_turntable_click"), 0u);
}

TEST_F(LotteryTest, WithoutASpinCountTheSpinButtonStaysLocked) {
    LogIn();
    UIWithDrawPage& page = OpenWithdrawTab();
    TakeNetworkDown();
    page.openLottery();
    ASSERT_TRUE(RunUntil([] { return WheelOpen(); }, 5.0));
    Lottery& wheel = *TestWorld::FindPage<Lottery>();
    RunUntil([] { return false; }, 1.0);
    EXPECT_FALSE(wheel.IsReady());
    EXPECT_FALSE(wheel.SpinBtn->interactable());
    Press("UIRoot/Canvas_Popup/Lottery/Content/CloseBtn");
    EXPECT_TRUE(RunUntil([] { return !WheelOpen(); }, 2.0));
}

}  // namespace
