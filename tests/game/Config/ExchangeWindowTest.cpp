/*
 * Drives the exchange window through the withdraw page and checks its texts, its toasts and the
 * balances around a confirm. The tests log in, open the withdraw tab and then call OpenExchange().
 * Setting coins on PlayerData changes only what the client believes, while CreditOnServer()
 * followed by GetUserInfo() brings both sides to the same balance. That difference separates the
 * exchange that succeeds from the one the server refuses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Config/ExchangeWindow.hpp"
#include "game/Config/WithdrawAccountStatus.hpp"
#include "game/Movie/Server/UserInfo.hpp"
#include "tests/game/Movie/Redeem/WithdrawPageFixture.hpp"

namespace {

using Movie::Data::PlayerData;
using Movie::Redeem::UIWithDrawPage;
using Movie::Server::ServerManager;
using TestSupport::Require;
using TestSupport::TestWorld;
using WithdrawTesting::WithdrawPageTest;

// Joined to WithdrawTesting::kPage when pressed; kWindow is joined to "UIRoot/" instead.
constexpr const char* kExchangeBtn = "AccountStatus/ExchangeBtn";
constexpr const char* kWindow = "Canvas_Popup/ExchangeWindow/Content/";

class ExchangeWindowTest : public WithdrawPageTest {
public:
    // The balance block's exchange button (tapped the first time; the button's click
    // throttle would drop a second tap within half a second) and the window it opens.
    ExchangeWindow& OpenExchange() {
        if (!m_tapped) {
            Press(std::string(WithdrawTesting::kPage) + kExchangeBtn);
            m_tapped = true;
        } else {
            Require(UIWithDrawPage::Find()).accountStatus->OnExchangeClick();
        }
        EXPECT_TRUE(RunUntil([] { return TestWorld::FindPage<ExchangeWindow>() != nullptr; }, 5.0));
        return Require(TestWorld::FindPage<ExchangeWindow>(), "the exchange window");
    }
    static bool WindowOpen() { return TestWorld::FindPage<ExchangeWindow>() != nullptr; }

private:
    // A new fixture object is made for each test, so a test's first opening goes through the real
    // button.
    bool m_tapped = false;
};

TEST_F(ExchangeWindowTest, OnlyWholeThousandsOfCoinsAreOffered) {
    struct Case {
        int32_t coins;
        std::string cash, cost;
        bool confirm;
    };
    LogIn();
    OpenWithdrawTab();
    // 2500 coins hold two whole thousands: they cost 2000 coins and give 2 fen, shown as 0.02, and
    // 500 coins stay out of the offer. 999 holds none, so the confirm button is hidden.
    for (const Case& c : std::vector<Case>{{999, "可兑换现金0.00元", "消耗0金币", false},
                                           {2500, "可兑换现金0.02元", "消耗2000金币", true}}) {
        SCOPED_TRACE(c.coins);
        PlayerData::Instance().Coin().SetValue(c.coins);
        EXPECT_EQ(TextAt("AccountStatus/Coin/GoldNumber"), std::to_string(c.coins));
        ExchangeWindow& window = OpenExchange();
        EXPECT_EQ(window.exchangeCashNumber->text(), c.cash);
        EXPECT_EQ(window.consumeGoldNumber->text(), c.cost);
        EXPECT_EQ(window.confirmButton->sceneObject()->activeSelf(), c.confirm);
        Press(std::string("UIRoot/") + kWindow + "CloseBtn");
        // The window must be gone before the next case, or OpenExchange() would find the old one
        // at once and not wait for a new one.
        EXPECT_TRUE(RunUntil([] { return !WindowOpen(); }, 2.0));
    }
}

TEST_F(ExchangeWindowTest, TheSuccessToastWaitsForTheServersReplyWhichAloneSetsTheBalances) {
    LogIn();
    CreditOnServer(false, 2500);
    // Fetches the credited balance, so client and server both hold 2500 coins before the exchange.
    Run(ServerManager::GetUserInfo());
    OpenWithdrawTab();
    ASSERT_EQ(PlayerData::Instance().Coin().Value(), 2500);
    OpenExchange();

    // Only toasts after this count belong to the exchange; login and page opening may have left
    // others.
    const size_t before = toasts.size();
    Press(std::string("UIRoot/") + kWindow + "ConfirmBtn");
    EXPECT_TRUE(ToastsSince(before).empty()) << "nothing is claimed before the server answered";
    EXPECT_EQ(PlayerData::Instance().Coin().Value(), 2500);
    ASSERT_TRUE(RunUntil([&] { return toasts.size() > before; }, 5.0));
    EXPECT_EQ(ToastsSince(before), std::vector<std::string>{"兑换成功"});
    EXPECT_FALSE(WindowOpen());
    // Cash is held in fen: two thousands of coins became 2, and 2500 - 2000 leaves 500 coins.
    EXPECT_EQ(PlayerData::Instance().Cash().Value(), 2);
    EXPECT_EQ(PlayerData::Instance().Coin().Value(), 500);
    EXPECT_EQ(TextAt("AccountStatus/CashNumber"), "0.02元");
}

TEST_F(ExchangeWindowTest, ARefusedOrFailedExchangeToastsTheFailureAndKeepsTheBalances) {
    LogIn();
    OpenWithdrawTab();
    struct Case {
        const char* what;
        bool networkDown;
    };
    // The failing network comes last because nothing in the loop brings it back up.
    for (const Case& c :
         std::vector<Case>{{"the server refuses (fewer than 1000 coins)", false}, {"the call fails", true}}) {
        SCOPED_TRACE(c.what);
        if (c.networkDown) {
            TakeNetworkDown();
        }
        // The client believes in coins the server does not have.
        PlayerData::Instance().Cash().SetValue(7);
        // 3000 coins are enough for the window to offer an exchange, so the refusal has to come
        // from the server.
        PlayerData::Instance().Coin().SetValue(3000);
        OpenExchange();
        const size_t before = toasts.size();
        Press(std::string("UIRoot/") + kWindow + "ConfirmBtn");
        ASSERT_TRUE(RunUntil([&] { return toasts.size() > before; }, 10.0));
        // Only the last toast is compared, so others may come before it.
        EXPECT_EQ(ToastsSince(before).back(), "兑换失败，请稍后再试");
        EXPECT_EQ(PlayerData::Instance().Cash().Value(), 7);
        EXPECT_EQ(PlayerData::Instance().Coin().Value(), 3000);
        // The window closes on failure too, which also lets the second case open a fresh one.
        EXPECT_FALSE(WindowOpen());
    }
}

}  // namespace
