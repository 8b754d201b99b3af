/*
 * Drives the withdraw page's three entries through a logged-in session: the wheel chance with its
 * countdown, the progress towards the next chance, and the cash chance won on the wheel. Tests set
 * the server's counters or spin the wheel, open the tab, move time forward and then read texts,
 * bar widths and visibility from the scene. Server records, LocalStorage and PlayerData are shared
 * state, so a value has to be in place before the step that reads it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Config/WithdrawNextChance.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/Server/AccountRecords.hpp"
#include "game/Movie/Server/LotteryRecords.hpp"
#include "game/Movie/WithdrawCashChance.hpp"
#include "game/Movie/WithdrawChance.hpp"
#include "game/Movie/WithdrawCountdown.hpp"
#include "tests/game/Movie/Redeem/WithdrawPageFixture.hpp"

namespace {

using Movie::LocalStorage;
using Movie::WithdrawCashChance;
using Movie::WithdrawChance;
using Movie::WithdrawCountdown;
using Movie::Data::PlayerData;
using Movie::Redeem::UIWithDrawPage;
using Movie::Server::ServerManager;
using TestSupport::Require;
using WithdrawTesting::WithdrawPageTest;

// Ends with a slash so that a child's name can be appended directly.
constexpr const char* kChance = "Scroll/Content/WithdrawChance/";

TEST_F(WithdrawPageTest, TheWheelEntryCountsDownTheServersLapseTimeWithItsBar) {
    LogIn();
    // The lapse time is absolute server time; 125 seconds ahead shows as 02:05.
    SetServerCounters(10, 5, 5, ServerNow() + 125);
    UIWithDrawPage& page = OpenWithdrawTab();
    // The timer starts from an asynchronous flow, so the entry is not ticking as soon as the tab
    // opens.
    ASSERT_TRUE(RunUntil([&] { return page.withdrawChance->IsTicking(); }, 5.0))
        << "the entry shows the chance";
    EXPECT_TRUE(Active("Scroll/Content/WithdrawChance"));
    EXPECT_FALSE(Active("Scroll/Content/WithdrawNextChance"));
    EXPECT_TRUE(Active(std::string(kChance) + "Finger"));
    EXPECT_TRUE(LocalStorage::IsShowingLottery());
    EXPECT_EQ(TextAt(std::string(kChance) + "TimeText"), "02:05");

    Advance(1.0);
    EXPECT_EQ(TextAt(std::string(kChance) + "TimeText"), "02:04");
    // The bar grows with the time elapsed out of 600 seconds: with 124 left it is 476/600 of
    // 404.86, about 321.2 wide.
    EXPECT_FLOAT_EQ(Width(page.withdrawChance->fillBar), (600 - 124) / 600.0f * 404.86f);

    // Showing the page again refreshes the seconds from the server; the one loop goes on
    // and counts one second a second.
    page.OnPageShow();
    Settle();
    // One second has passed since the lapse was set 125 seconds ahead, so the server's answer is
    // 124 again.
    EXPECT_EQ(page.withdrawChance->totalSec, 124);
    EXPECT_TRUE(page.withdrawChance->IsTicking());
    Advance(1.0);
    // The first tick after the refresh shows the refreshed 124 itself, so 02:04 appears a second
    // time. A second loop running beside the first would take the text down faster than one second
    // a second.
    EXPECT_EQ(TextAt(std::string(kChance) + "TimeText"), "02:04");
    Advance(1.0);
    EXPECT_EQ(TextAt(std::string(kChance) + "TimeText"), "02:03");
}

TEST_F(WithdrawPageTest, AtLapseTheWheelEntryGivesWayToTheNextChanceProgress) {
    LogIn();
    SetServerCounters(10, 5, 5, ServerNow() + 2);
    // Both stored values start non-zero so that their clearing at lapse can be seen.
    LocalStorage::ScbWithdrawalProgress().SetValue(3);
    LocalStorage::WithDrawlStartTime.Set(1767000000);
    UIWithDrawPage& page = OpenWithdrawTab();
    ASSERT_TRUE(RunUntil([&] { return page.withdrawChance->IsTicking(); }, 5.0));
    Advance(2.0);
    Settle();
    EXPECT_FALSE(page.withdrawChance->IsTicking());
    EXPECT_FALSE(Active("Scroll/Content/WithdrawChance"));
    EXPECT_TRUE(Active("Scroll/Content/WithdrawNextChance"));
    EXPECT_FALSE(LocalStorage::IsShowingLottery());
    EXPECT_EQ(LocalStorage::ScbWithdrawalProgress().Value(), 0);
    EXPECT_EQ(LocalStorage::WithDrawlStartTime(), 0);
}

TEST_F(WithdrawPageTest, ALapseAlreadyPastHidesTheTimeAndStartsNoLoop) {
    LogIn();
    UIWithDrawPage& page = OpenWithdrawTab();
    // Set after the page has opened, so the calls to StartTimerAsync below are what meet these
    // lapse times.
    SetServerCounters(10, 5, 5, ServerNow() - 30);
    WithdrawChance& entry = *page.withdrawChance;
    Run(entry.StartTimerAsync());
    // Only the sign matters here: zero or less means the chance is over.
    EXPECT_LE(entry.totalSec, 0);
    EXPECT_FALSE(entry.IsTicking());
    EXPECT_FALSE(entry.timerStarted) << "a later chance can start a loop again";
    EXPECT_FALSE(Require(entry.timeText.Get()).sceneObject()->activeSelf());

    // The same entry must recover: with 60 seconds to go the hidden time text comes back and a
    // loop starts.
    SetServerCounters(10, 5, 5, ServerNow() + 60);
    Run(entry.StartTimerAsync());
    EXPECT_TRUE(entry.IsTicking());
    EXPECT_TRUE(Require(entry.timeText.Get()).sceneObject()->activeSelf());
    EXPECT_EQ(entry.timeText->text(), "01:00");
}

TEST_F(WithdrawPageTest, TheNextChanceProgressShowsTheAnswersStillNeededOverTheTarget) {
    LogIn();
    SetServerCounters(10, 3, 8, 0);  // question 10: a target of 20
    UIWithDrawPage& page = OpenWithdrawTab();
    WithdrawNextChance& next = *page.withdrawNextChance;
    Run(next.UpdateQuestionNumberAsync());
    // The counters 3 and 8 leave 5 questions to answer.
    EXPECT_EQ(next.remainText->text(), "距离下次提现机会，还差<color=orange>5</color>道题");
    EXPECT_EQ(next._goal, 5);
    // The bar shows the part already done: 20 - 5 = 15 of 20, which is three quarters of 404.86,
    // about 303.6.
    EXPECT_FLOAT_EQ(Width(next.fillBar), 15.0f / 20.0f * 404.86f);

    // Toasts pile up over the whole test, so the count is taken first and only later ones are
    // compared.
    const size_t before = toasts.size();
    next.OnWithdrawButtonClicked();
    EXPECT_EQ(ToastsSince(before), std::vector<std::string>{"还差5道题即可提现"});

    // The quiz screen's target moves with the question number: 30 past question 100.
    SetServerCounters(101, 3, 8, 0);
    Run(next.UpdateQuestionNumberAsync());
    // The 5 missing answers stay the same while the target grows to 30, so the bar moves to 25/30,
    // about 337.4.
    EXPECT_FLOAT_EQ(Width(next.fillBar), 25.0f / 30.0f * 404.86f);
}

TEST_F(WithdrawPageTest, TheCashChanceAmountIsReadInSinglePrecisionAndUnknownUntilTheServerTellsIt) {
    struct Case {
        std::string text;
        int32_t fen;
    };
    // As a float 0.29 is slightly less than 0.29, so a hundred times it is just under 29 and is
    // cut to 28. Rounding that product back to a float would give 29 instead. Text that is no
    // number, or empty, gives 99999.
    for (const Case& c :
         std::vector<Case>{{"0.29", 28}, {"0.30", 30}, {"0.5", 50}, {"abc", 99999}, {"", 99999}}) {
        EXPECT_EQ(WithdrawCashChance::RewardFen(c.text), c.fen) << c.text;
    }
    LogIn();
    UIWithDrawPage& page = OpenWithdrawTab();
    WithdrawCashChance& chance = *page.withdrawCashChance;
    EXPECT_FALSE(Active("Scroll/Content/WithdrawCashChance")) << "no chance won yet";
    EXPECT_EQ(chance._reward, 99999);
    // 5000 is still below the unknown amount of 99999, so the withdrawal is refused with the
    // message for too little cash.
    PlayerData::Instance().Cash().SetValue(5000);
    const size_t before = toasts.size();
    Run(chance.WithdrawAsync());
    EXPECT_EQ(ToastsSince(before), std::vector<std::string>{"当前金额未到达提现金额"});

    // Cash of 29 fen can withdraw 28, cash of 28 cannot.
    chance._reward = WithdrawCashChance::RewardFen("0.29");
    // Equal cash is refused: the cash has to be greater than the amount, not just reach it.
    PlayerData::Instance().Cash().SetValue(28);
    const size_t beforeEqual = toasts.size();
    Run(chance.WithdrawAsync());
    EXPECT_EQ(ToastsSince(beforeEqual), std::vector<std::string>{"当前金额未到达提现金额"});
    PlayerData::Instance().Cash().SetValue(29);
    const size_t beforeMore = toasts.size();
    Run(chance.WithdrawAsync());
    // Now the server answers: this player has no WeChat account bound.
    EXPECT_EQ(ToastsSince(beforeMore), std::vector<std::string>{"提现失败，未绑定微信"});
    EXPECT_GT(exchanges, 0);

    struct Code {
        int32_t code;
        const char* toast;
    };
    // The code 20502 has the same wording as the page's own refusal for too little cash, so the
    // toast alone does not tell the two apart.
    for (const Code& c : std::vector<Code>{{0, "提现成功"},
                                           {20201, "提现失败，未绑定微信"},
                                           {20204, "提现失败，达到今日提现上限"},
                                           {20205, "提现失败，账号异常"},
                                           {20206, "提现失败，未实名验证"},
                                           {20207, "提现失败，非法用户"},
                                           {20502, "当前金额未到达提现金额"}}) {
        EXPECT_EQ(WithdrawCashChance::WithdrawToast(c.code), c.toast) << c.code;
    }
}

TEST_F(WithdrawPageTest, ACashChanceWonOnTheWheelShowsItsAmountCountsDownAndGoesOnceWithdrawn) {
    LogIn();
    // The chance has to be open before the spin below can win anything.
    OpenWheelChance();
    ASSERT_TRUE(Run(ServerManager::SpinLottery()).has_value()) << "the first spin wins a 30-fen chance";
    UIWithDrawPage& page = OpenWithdrawTab();
    WithdrawCashChance& chance = *page.withdrawCashChance;
    ASSERT_TRUE(RunUntil([&] { return chance.IsTicking(); }, 5.0));
    EXPECT_TRUE(Active("Scroll/Content/WithdrawCashChance"));
    EXPECT_EQ(chance.descText->text(), "提现0.30元");
    EXPECT_EQ(chance._reward, 30);
    // A fresh cash chance runs for 600 seconds.
    EXPECT_EQ(chance.timeText->text(), "10:00");
    Advance(1.0);
    EXPECT_EQ(chance.timeText->text(), "09:59");
    EXPECT_FLOAT_EQ(Width(chance.fillBar), WithdrawCountdown::ElapsedWidth(599));

    // Withdrawn (the player is bound and has the cash): the server pays the 30 fen and the
    // spent chance leaves the page.
    ASSERT_TRUE(Run(ServerManager::Bind()).has_value());
    CreditOnServer(true, 100);
    // The page compares the amount with the cash in PlayerData, so the player's data is fetched
    // again after the credit and before the withdrawal.
    Run(ServerManager::GetUserInfo());
    const int64_t cash = ServerCash();
    const size_t before = toasts.size();
    Run(chance.WithdrawAsync());
    EXPECT_EQ(ToastsSince(before), std::vector<std::string>{"提现成功"});
    EXPECT_EQ(ServerCash(), cash - 30);
    // The local cash must follow the server's after the payment, without another fetch by the
    // test.
    EXPECT_EQ(PlayerData::Instance().Cash().Value(), cash - 30);
    // The entry is hidden some frames after the withdrawal has returned, hence the wait.
    ASSERT_TRUE(RunUntil([] { return !Active("Scroll/Content/WithdrawCashChance"); }, 5.0))
        << "a spent chance is not offered again";
    EXPECT_FALSE(chance.IsTicking());
}

TEST_F(WithdrawPageTest, ACashChanceLeftUntilItLapsesGoesWithTheStoredProgress) {
    LogIn();
    OpenWheelChance();
    ASSERT_TRUE(Run(ServerManager::SpinLottery()).has_value());
    UIWithDrawPage& page = OpenWithdrawTab();
    WithdrawCashChance& chance = *page.withdrawCashChance;
    // Waiting for the tick matters: the start of the timer fills totalSec, which would overwrite
    // the value set below.
    ASSERT_TRUE(RunUntil([&] { return chance.IsTicking(); }, 5.0));

    // At lapse the entry goes and the stored progress is cleared.
    LocalStorage::ScbWithdrawalProgress().SetValue(2);
    // Shortens the ten minutes to one second; the two seconds that follow cover that last second
    // and the tick that ends the loop.
    chance.totalSec = 1;
    Advance(2.0);
    EXPECT_FALSE(chance.IsTicking());
    EXPECT_FALSE(Active("Scroll/Content/WithdrawCashChance"));
    EXPECT_EQ(LocalStorage::ScbWithdrawalProgress().Value(), 0);
}

}  // namespace
