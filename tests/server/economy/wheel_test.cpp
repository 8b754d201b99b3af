/*
 * Tests of the prize wheel, from earning a chance to spin up to paying out what was won.
 * EarnWheelChance answers quiz questions until a chance opens, a spin spends that chance, and the
 * first spin wins a withdraw chance that a further call turns into a payment. Both chances run out
 * after 600 seconds, so the tests move the server's clock by hand and check the edges. Where money
 * or coins move, ExpectBooksBalance closes the test.
 */
#include <gtest/gtest.h>

#include "server/src/economy/economy_codes.h"
#include "tests/server/economy/economy_test_support.h"

namespace EconomyTest {
namespace {

namespace Code = QuizServer::EconomyCode;

// Answers right until the quiz counters open a wheel chance (five answers for the first).
void EarnWheelChance(TestClient& client) {
    // The cap makes a counter that never opens a chance fail the test instead of looping forever.
    // FAIL() returns from this helper only, so the calling test runs on and stops at its own
    // ASSERT on the spin.
    for (int answers = 0; answers < 100; ++answers) {
        AnswerRight(client, 1);
        if (client.Call("/api/quiz/info").Data()["has_wheel_reward"] == 1) {
            return;
        }
    }
    FAIL() << "no wheel chance after 100 right answers";
}

TEST(Wheel, ASpinNeedsAnOpenWheelChanceAndSpendsIt) {
    TestServer server;
    auto client = server.LoggedIn("dev-wheel");
    EXPECT_EQ(client.Call("/api/wheel/spin_v3").code, Code::kNoWheelChance);
    EXPECT_EQ(client.Call("/api/wheel/info").Data()["spin_count"], 0);

    EarnWheelChance(client);
    const auto spin = client.Call("/api/wheel/spin_v3");
    ASSERT_EQ(spin.code, 0) << spin.message;
    EXPECT_EQ(client.Call("/api/wheel/info").Data()["spin_count"], 1);
    EXPECT_EQ(client.Call("/api/wheel/spin_v3").code, Code::kNoWheelChance);
    EXPECT_EQ(client.Call("/api/quiz/info").Data()["has_wheel_reward"], 0);
}

TEST(Wheel, AWheelChanceLeftForSixHundredSecondsCannotBeSpun) {
    TestServer server;
    auto client = server.LoggedIn("dev-wheel-late");
    EarnWheelChance(client);
    // Exactly 600 seconds is already too late: the last second in which a chance can be used is
    // 599.
    server.Clock().Advance(600);
    EXPECT_EQ(client.Call("/api/wheel/spin_v3").code, Code::kNoWheelChance);
    EXPECT_EQ(client.Call("/api/wheel/info").Data()["spin_count"], 0);
}

TEST(Wheel, TheFirstSpinWinsAWithdrawChanceOpenForSixHundredSeconds) {
    TestServer server;
    auto client = server.LoggedIn("dev-chance");
    ASSERT_EQ(BindWeChat(client, "oChance").code, 0);
    EarnWheelChance(client);
    // Taken before the spin and compared with the start time after it, which works because the
    // server's clock moves only through Advance.
    const auto now = server.Clock().NowSeconds();

    const auto spin = client.Call("/api/wheel/spin_v3");
    ASSERT_EQ(spin.code, 0);
    // The amount appears twice: reward is 30 fen, and the text shows the same sum as 0.30 yuan.
    // Cash stays 0 because type 3 wins a chance to withdraw, not money. An ordered_json compares
    // its members in sequence, so the order of the fields is fixed too.
    EXPECT_EQ(spin.Data(), nlohmann::ordered_json({{"withdraw_amount_text", "0.30"},
                                                   {"cash", 0},
                                                   {"coin", 0},
                                                   {"reward_type", 3},
                                                   {"reward", 30}}));
    EXPECT_EQ(client.Call("/api/wheel/withdraw_info").Data(),
              nlohmann::ordered_json({{"has_withdraw_reward", 1},
                                      {"withdraw_amount_text", "0.30"},
                                      {"withdraw_start_time", now},
                                      {"withdraw_lose_time", now + 600}}));

    server.Clock().Advance(599);
    EXPECT_EQ(client.Call("/api/wheel/withdraw_info").Data()["has_withdraw_reward"], 1);
    // 599 + 1 = 600, which is withdraw_lose_time itself: that second no longer belongs to the
    // chance.
    server.Clock().Advance(1);
    EXPECT_EQ(client.Call("/api/wheel/withdraw_info").Data()["has_withdraw_reward"], 0);
    EXPECT_EQ(client.Call("/api/wheel/withdraw_v3").code, Code::kNoWithdrawChance);
}

TEST(Wheel, LaterSpinsCreditTheirPrizeOnTheBooks) {
    TestServer server;
    auto client = server.LoggedIn("dev-prizes");
    const auto player = server.PlayerOf("dev-prizes");
    std::int64_t cash = 0;
    std::int64_t coin = 0;
    for (int spin = 0; spin < 4; ++spin) {
        EarnWheelChance(client);
        const auto reply = client.Call("/api/wheel/spin_v3");
        ASSERT_EQ(reply.code, 0) << spin << ": " << reply.message;
        const auto& data = reply.Data();
        const int type = data["reward_type"];
        const std::int64_t reward = data["reward"];
        ASSERT_GT(reward, 0);
        // The reply carries balances, not the single prize, so the test keeps running totals. Type
        // 1 adds to cash and type 2 to coins; type 3, won by the first spin, adds to neither.
        cash += type == 1 ? reward : 0;
        coin += type == 2 ? reward : 0;
        EXPECT_EQ(data["cash"], cash) << spin;
        EXPECT_EQ(data["coin"], coin) << spin;
        EXPECT_EQ(data["withdraw_amount_text"] != "", type == 3) << spin;
    }
    ExpectBooksBalance(server, player);
}

TEST(Wheel, AWithdrawChanceIsWithdrawnOnceFromABoundAccountWithTheCash) {
    TestServer server;
    auto client = server.LoggedIn("dev-wheel-out");
    const auto player = server.PlayerOf("dev-wheel-out");
    EarnWheelChance(client);
    ASSERT_EQ(client.Call("/api/wheel/spin_v3").Data()["reward_type"], 3);

    // The player has no cash yet either, so this code also shows that the binding is checked
    // before the balance.
    EXPECT_EQ(client.Call("/api/wheel/withdraw_v3").code, Code::kNotBound);
    ASSERT_EQ(BindWeChat(client, "oWheel").code, 0);
    GiveCash(server, player, 29);
    EXPECT_EQ(client.Call("/api/wheel/withdraw_v3").code, Code::kNotEnoughCash);
    EXPECT_EQ(client.Call("/api/wheel/withdraw_info").Data()["has_withdraw_reward"], 1);

    // 29 was one fen short of the 30 needed. Now 29 + 6 = 35, and the withdrawal leaves 5.
    GiveCash(server, player, 6);
    const auto reply = client.Call("/api/wheel/withdraw_v3");
    ASSERT_EQ(reply.code, 0) << reply.message;
    EXPECT_EQ(reply.Data()["cash"], 5);
    EXPECT_EQ(client.Call("/api/wheel/withdraw_info").Data()["has_withdraw_reward"], 0);
    EXPECT_EQ(client.Call("/api/wheel/withdraw_v3").code, Code::kNoWithdrawChance);
    ExpectBooksBalance(server, player);
}

}  // namespace
}  // namespace EconomyTest
