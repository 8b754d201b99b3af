/*
 * Tests the withdraw page against the test server: the list of amounts, what selecting a row does,
 * the toast for each reply code, and a withdrawal from the binding window to the lowered cash.
 * Cases log in and open the tab, then work through the rows' toggles or call the page's handlers
 * directly. The list is rebuilt after each reply, so a case waits for it before reading rows
 * again. Cash exists twice, on the server and in PlayerData, and a server credit reaches the page
 * only through a user info fetch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/Toggle.hpp"
#include "game/Config/LinkWeChatWindow.hpp"
#include "game/Config/WithdrawDescription.hpp"
#include "game/Movie/Redeem/UIWithDrawItem.hpp"
#include "game/Movie/Server/UserInfo.hpp"
#include "tests/game/Movie/Redeem/WithdrawPageFixture.hpp"

namespace {

using Movie::Data::PlayerData;
using Movie::Redeem::RegularWithdraw;
using Movie::Redeem::UIWithDrawItem;
using Movie::Redeem::UIWithDrawPage;
using Movie::Server::ServerManager;
using TestSupport::TestWorld;
using WithdrawTesting::WithdrawPageTest;

// Keeps the list's order, so comparing the result checks the sorting as well as the content.
std::vector<int32_t> SkuIds(const RegularWithdraw& list) {
    std::vector<int32_t> ids;
    for (const auto& row : list.uIWithDrawItems) {
        ids.push_back(row->_sku_id);
    }
    return ids;
}

UIWithDrawItem& RowOfPrice(const RegularWithdraw& list, int32_t price) {
    for (const auto& row : list.uIWithDrawItems) {
        if (row->_price == price) {
            return *row.Get();
        }
    }
    // There is no row to return a reference to, so a missing price ends the case with an exception
    // that names it.
    throw std::runtime_error("no row of price " + std::to_string(price));
}

TEST_F(WithdrawPageTest, TheListShowsTheServersAmountsWithTheFirstSelectedAndTheirTagsByKind) {
    LogIn();
    UIWithDrawPage& page = OpenWithdrawTab();
    const RegularWithdraw& list = *page.regularWithdraw;
    EXPECT_EQ(SkuIds(list), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(list.uIWithDrawItems.front()->toggle()->isOn());
    EXPECT_EQ(page._withdrawId, 1) << "the first row is selected";
    EXPECT_EQ(page._price, 30);
    EXPECT_TRUE(LoggedContaining("=======重绘！！！！！！"));

    struct Case {
        int32_t price;
        std::string cash;
        bool newUser, clockIn, finger;
    };
    // Prices are in fen: 30 reads 0.3元 and 30000 reads 300元, without trailing zeros. The rows
    // cover a new-user amount, two clock-in amounts and one with no tag.
    for (const Case& c : std::vector<Case>{{30, "0.3元", true, false, true},
                                           {100, "1元", false, true, false},
                                           {1000, "10元", false, true, false},
                                           {30000, "300元", false, false, false}}) {
        SCOPED_TRACE(c.price);
        const UIWithDrawItem& row = RowOfPrice(list, c.price);
        EXPECT_EQ(row.cashNumber->text(), c.cash);
        EXPECT_EQ(row.newUserTag->activeSelf(), c.newUser);
        EXPECT_EQ(row.clockInTag->activeSelf(), c.clockIn);
        EXPECT_EQ(row.fingerImage->activeSelf(), c.finger);
    }
    // Rows of one list exclude each other.
    RowOfPrice(list, 100).toggle()->SetIsOn(true);
    EXPECT_FALSE(list.uIWithDrawItems.front()->toggle()->isOn());
    // The row of price 100 has SKU id 3, so turning it on also moves the page's selection.
    EXPECT_EQ(page._withdrawId, 3);
}

TEST_F(WithdrawPageTest, EveryLetterNOfADescriptionBecomesALineBreak) {
    struct Case {
        std::string describe, shown;
    };
    // The letter itself is replaced, wherever it stands: "nine" loses both its n's and becomes a
    // break, i, a break, e. Text without an n stays as it is.
    for (const Case& c : std::vector<Case>{{"新人专享n每人仅限1次", "新人专享\n每人仅限1次"},
                                           {"nine", "\ni\ne"},
                                           {"累计答对200题可提现", "累计答对200题可提现"}}) {
        EXPECT_EQ(UIWithDrawItem::DescribeLines(c.describe), c.shown);
    }
    LogIn();
    CreditOnServer(true, 30);
    // Brings the server's 30 fen into PlayerData before the page opens. The selected first row
    // costs 30 as well, and equal cash is enough to cover it.
    Run(ServerManager::GetUserInfo());
    UIWithDrawPage& page = OpenWithdrawTab();
    EXPECT_EQ(page._describe, "新人专享\n每人仅限1次");
    EXPECT_EQ(page.withdrawDescription->describe->text(), "新人专享\n每人仅限1次");
    EXPECT_TRUE(Active("Scroll/Content/Description")) << "the cash covers the selected amount";
}

TEST_F(WithdrawPageTest, TheThreeHundredYuanRowSendsItsEventOnlyWhenTheCashCoversIt) {
    struct Case {
        int32_t cash;
        bool sent;
    };
    LogIn();
    UIWithDrawPage& page = OpenWithdrawTab();
    // The two amounts lie on either side of the limit, one fen apart. The uncovered one comes
    // first, because the event count is not reset and must still be 0 then.
    for (const Case& c : std::vector<Case>{{29999, false}, {30000, true}}) {
        SCOPED_TRACE(c.cash);
        PlayerData::Instance().Cash().SetValue(c.cash);
        // Selecting the first row in between turns the 300 yuan row off, so that turning it on is
        // a change in the second round too.
        page.regularWithdraw->uIWithDrawItems.front()->toggle()->SetIsOn(true);
        RowOfPrice(*page.regularWithdraw, 30000).toggle()->SetIsOn(true);
        EXPECT_EQ(page._price, 30000);
        EXPECT_EQ(Active("Scroll/Content/Description"), c.sent) << "shown when the cash covers the price";
        if (c.sent) {
            EXPECT_TRUE(RunUntil([&] { return EventCount("cus_redeem300_button_click") > 0; }, 5.0));
        } else {
            // Lets pending work finish first, since an event still on its way would make the count
            // of 0 meaningless.
            Settle();
            EXPECT_EQ(EventCount("cus_redeem300_button_click"), 0u);
        }
    }
}

TEST_F(WithdrawPageTest, EveryWithdrawReplyCodeHasItsToastAndTheListIsRebuiltAfterEachOne) {
    struct Case {
        int32_t code;
        const char* toast;  // "" = none
    };
    LogIn();
    UIWithDrawPage& page = OpenWithdrawTab();
    for (const Case& c : std::vector<Case>{{0, "提现成功"},
                                           {20201, "提现失败，未绑定微信"},
                                           {20202, "提现失败，现金不足"},
                                           {20203, "提现失败，未完成提现要求"},
                                           {20204, "今日领取超过限制，请明日再来喔~"},
                                           {20205, "提现失败，账号异常"},
                                           {20206, "提现失败，未实名验证"},
                                           {20207, "提现失败，非法用户"},
                                           {20301, "上一个奖励尚未领取"},
                                           {20302, "明日领取，每日仅可领取1次"},
                                           {20208, ""},
                                           {-1, ""}}) {
        SCOPED_TRACE(c.code);
        Movie::Server::ServerResponse<Movie::Server::WithdrawPostResponse> reply;
        reply.code = c.code;
        // Only the success reply carries data; the other codes arrive with the field empty, and
        // the handler has to cope with that.
        if (c.code == 0) {
            reply.data = Movie::Server::WithdrawPostResponse{};
            reply.data->cash = 1234;
        }
        const size_t before = toasts.size();
        page._price = 100;  // no challenge follow-up here
        // The reply is handed straight to the handler, so each code can be tried without bringing
        // the server into the matching state.
        page.OnWithdrawReply(reply);
        // Checked before any waiting: the list must already count as not ready, or AwaitList could
        // return with the old rows.
        EXPECT_FALSE(ListReady()) << "the list is being rebuilt";
        AwaitList();
        const std::vector<std::string> shown = ToastsSince(before);
        if (*c.toast == '\0') {
            EXPECT_TRUE(shown.empty());
        } else {
            EXPECT_EQ(shown, std::vector<std::string>{c.toast});
        }
        // No withdrawal took place on the server, so all ten amounts come back each time, even
        // after the success reply.
        EXPECT_EQ(page.regularWithdraw->uIWithDrawItems.size(), 10u);
    }
    // The 1234 comes from the first case, so this also shows that the eleven failures after it
    // left the cash alone.
    EXPECT_EQ(PlayerData::Instance().Cash().Value(), 1234) << "a success takes the reply's cash";
}

TEST_F(WithdrawPageTest, AnUnboundPlayerGetsTheBindingWindowAndAfterBindingTheServerPaysAndLowersTheCash) {
    LogIn();
    CreditOnServer(true, 100);
    Run(ServerManager::GetUserInfo());
    UIWithDrawPage& page = OpenWithdrawTab();
    ASSERT_EQ(page._withdrawId, 1);

    Press(std::string(WithdrawTesting::kPage) + "WithdrawBtn");
    ASSERT_TRUE(RunUntil([] { return TestWorld::FindPage<LinkWeChatWindow>() != nullptr; }, 5.0))
        << "the binding window opens instead of a withdrawal";
    // Opening the window must not have started a payment, so the server still holds the full 100.
    EXPECT_EQ(ServerCash(), 100);

    LinkWeChatWindow& window = *TestWorld::FindPage<LinkWeChatWindow>();
    // Being optional, it tells a callback that never ran from one that reported false.
    std::optional<bool> heard;
    window.BindWxCallBack = [&](bool bound) { heard = bound; };
    Run(window.BindAsync());
    EXPECT_EQ(heard, std::optional<bool>(true));
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "绑定成功"), toasts.end());
    EXPECT_EQ(TestWorld::FindPage<LinkWeChatWindow>(), nullptr) << "the window closes";

    const size_t before = toasts.size();
    // Submits again with the first row still selected, now that the account is bound: 100 - 30
    // leaves 70 on both sides.
    Run(page.withdrawSubmit());
    AwaitList();
    EXPECT_EQ(ToastsSince(before), std::vector<std::string>{"提现成功"});
    EXPECT_EQ(ServerCash(), 70);
    EXPECT_EQ(PlayerData::Instance().Cash().Value(), 70);
    EXPECT_EQ(SkuIds(*page.regularWithdraw).front(), 2) << "the amount taken is gone from the list";
    // The event's name carries the amount in yuan, 0.3 for the 30 fen taken.
    EXPECT_TRUE(RunUntil([&] { return EventCount("cus_redeem0.3_button_click") > 0; }, 5.0));

    // An amount the server does not know answers a code without a toast; the list comes again.
    const size_t beforeUnknown = toasts.size();
    // No row has this id, so it is set by hand; the log line checked below shows that it was the
    // id submitted.
    page._withdrawId = 999;
    Run(page.withdrawSubmit());
    AwaitList();
    EXPECT_TRUE(ToastsSince(beforeUnknown).empty());
    EXPECT_EQ(ServerCash(), 70);
    EXPECT_TRUE(LoggedContaining("上报id为：999"));
}

TEST_F(WithdrawPageTest, AListThatCannotBeFetchedToastsAndLeavesTheListEmpty) {
    LogIn();
    UIWithDrawPage& page = OpenWithdrawTab();
    // The network goes down only after the list was filled, so the empty list below shows that the
    // failed refresh removed the old rows.
    TakeNetworkDown();
    const size_t before = toasts.size();
    page.regularWithdraw->refreshList();
    AwaitList();
    EXPECT_TRUE(page.regularWithdraw->uIWithDrawItems.empty());
    const std::vector<std::string> shown = ToastsSince(before);
    // Looks for the message among the toasts, so others may appear beside it.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "连接服务器失败，请检查网络后再试"), shown.end());
}

}  // namespace
