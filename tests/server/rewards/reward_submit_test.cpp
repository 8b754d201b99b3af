#include <gtest/gtest.h>

#include "server/src/ledger/ledger.h"
#include "server/src/rewards/reward_codes.h"
#include "tests/server/support/test_server.h"

using QuizServerTest::TestClient;
using QuizServerTest::TestServer;
namespace RewardCode = QuizServer::RewardCode;

namespace {

nlohmann::ordered_json Claim(int rewardType, int reward, int source) {
    return {{"reward_type", rewardType}, {"reward", reward}, {"source", source}};
}

// The largest single pass reward of the first tier (0.8 yuan × 1.2 = 96 fen).
std::int64_t MaxPass(TestServer& server) {
    return server.Services().rewardTiers.All().front().MaxPassRewardFen();
}

void Play(TestClient& client, int questions) {
    for (int i = 0; i < questions; ++i) {
        ASSERT_EQ(client.Call("/api/quiz/result", {{"result", 1}}).code, 0);
    }
}

}  // namespace

TEST(RewardSubmit, RefusesClaimsNoRuleAccepts) {
    TestServer server;
    auto client = server.LoggedIn("dev-1");
    struct Case {
        const char* what;
        nlohmann::ordered_json record;
        int code;
    };
    const Case cases[] = {
        {"reward type 0", Claim(0, 30, 2), RewardCode::kUnknownRewardType},
        {"reward type 3", Claim(3, 30, 2), RewardCode::kUnknownRewardType},
        {"zero amount", Claim(1, 0, 2), RewardCode::kAmountOutOfBounds},
        {"negative amount", Claim(1, -50, 2), RewardCode::kAmountOutOfBounds},
        {"unknown source", Claim(1, 30, 99), RewardCode::kUnknownSource},
        {"wheel prizes are credited by the spin", Claim(1, 30, 4), RewardCode::kUnknownSource},
        {"pass reward in coins", Claim(2, 30, 2), RewardCode::kWrongCurrency},
        {"pass reward above twice the tier", Claim(1, static_cast<int>(2 * MaxPass(server) + 1), 2),
         RewardCode::kAmountOutOfBounds},
        {"bubble before the fifth question", Claim(1, 30, 5), RewardCode::kNothingToCredit},
        {"reward missing", {{"reward_type", 1}, {"source", 2}}, 400},
        {"source as text", {{"reward_type", 1}, {"reward", 30}, {"source", "2"}}, 400},
    };
    for (const Case& c : cases) {
        const auto reply = client.Call("/api/reward/submit", c.record);
        EXPECT_EQ(reply.code, c.code) << c.what << ": " << reply.message;
        EXPECT_FALSE(reply.data.has_value()) << c.what;
    }
    const auto balances = server.BalancesOf(server.PlayerOf("dev-1"));
    EXPECT_EQ(balances.cash, 0);
    EXPECT_EQ(balances.coin, 0);
    server.ExpectBooksBalanced();
}

TEST(RewardSubmit, APassRewardIsCreditedOncePerQuestion) {
    TestServer server;
    auto client = server.LoggedIn("dev-1");
    const auto first = client.Call("/api/reward/submit", Claim(1, 30, 2));
    ASSERT_EQ(first.code, 0) << first.message;
    EXPECT_EQ(first.Data(), nlohmann::ordered_json({{"cash", 30}, {"coin", 0}}));

    const auto again = client.Call("/api/reward/submit", Claim(1, 30, 2));
    EXPECT_EQ(again.code, RewardCode::kNothingToCredit);

    Play(client, 1);  // the question is reported passed: the next one earns again
    const auto next = client.Call("/api/reward/submit", Claim(1, 40, 2));
    ASSERT_EQ(next.code, 0) << next.message;
    EXPECT_EQ(next.Data()["cash"], 70);
    server.ExpectBooksBalanced();
}

TEST(RewardSubmit, APassRewardMayBeDoubledOnceButNotMore) {
    TestServer server;
    auto client = server.LoggedIn("dev-1");
    const int doubled = static_cast<int>(2 * MaxPass(server));
    EXPECT_EQ(client.Call("/api/reward/submit", Claim(1, doubled, 2)).code, 0);
    Play(client, 1);
    EXPECT_EQ(client.Call("/api/reward/submit", Claim(1, doubled + 1, 2)).code,
              RewardCode::kAmountOutOfBounds);
    EXPECT_EQ(server.BalancesOf(server.PlayerOf("dev-1")).cash, doubled);
}

TEST(RewardSubmit, TheBoundFollowsThePlayersTier) {
    TestServer server;
    auto client = server.LoggedIn("dev-1");
    const auto player = server.PlayerOf("dev-1");
    const auto& tiers = server.Services().rewardTiers.All();
    server.Database().Write([&](QuizServer::Transaction& tx) {
        QuizServer::Ledger::Change(tx, player, QuizServer::Currency::Cash, tiers[0].reward_max * 100, "test",
                                   0);
    });
    const int secondTierMax = static_cast<int>(2 * tiers[1].MaxPassRewardFen());
    ASSERT_LT(secondTierMax, 2 * MaxPass(server));
    EXPECT_EQ(client.Call("/api/reward/submit", Claim(1, secondTierMax + 1, 2)).code,
              RewardCode::kAmountOutOfBounds);
    EXPECT_EQ(client.Call("/api/reward/submit", Claim(1, secondTierMax, 2)).code, 0);
}

TEST(RewardSubmit, NoPassRewardOnceTheyHaveStopped) {
    TestServer server;
    auto client = server.LoggedIn("dev-1");
    const auto player = server.PlayerOf("dev-1");
    const int lastMax = server.Services().rewardTiers.Last().reward_max;
    server.Database().Write([&](QuizServer::Transaction& tx) {
        QuizServer::Ledger::Change(tx, player, QuizServer::Currency::Cash, lastMax * 100, "test", 0);
    });
    EXPECT_EQ(client.Call("/api/reward/submit", Claim(1, 1, 2)).code, RewardCode::kPassRewardStopped);
    EXPECT_EQ(server.BalancesOf(player).cash, lastMax * 100);
}

TEST(RewardSubmit, BubblesPayOncePerQuestionFromTheFifthAndTwentyADay) {
    TestServer server;
    auto client = server.LoggedIn("dev-1");
    Play(client, 5);
    EXPECT_EQ(client.Call("/api/reward/submit", Claim(1, 60, 5)).code, 0);
    EXPECT_EQ(client.Call("/api/reward/submit", Claim(1, 60, 5)).code, RewardCode::kNothingToCredit);
    EXPECT_EQ(client.Call("/api/reward/submit", Claim(2, 60, 5)).code, RewardCode::kWrongCurrency);
    for (int i = 1; i < 20; ++i) {
        Play(client, 1);
        ASSERT_EQ(client.Call("/api/reward/submit", Claim(1, 10, 5)).code, 0) << "bubble " << i;
    }
    Play(client, 1);
    EXPECT_EQ(client.Call("/api/reward/submit", Claim(1, 10, 5)).code, RewardCode::kDailyLimit);

    // The limit is per day of the server's time zone: 17:20 in Shanghai now, so a new
    // day starts 6 h 40 min later.
    server.Clock().Advance(6 * 3600 + 40 * 60 - 1);
    EXPECT_EQ(client.Call("/api/reward/submit", Claim(1, 10, 5)).code, RewardCode::kDailyLimit);
    server.Clock().Advance(1);
    EXPECT_EQ(client.Call("/api/reward/submit", Claim(1, 10, 5)).code, 0);
    EXPECT_EQ(server.BalancesOf(server.PlayerOf("dev-1")).cash, 60 + 19 * 10 + 10);
    server.ExpectBooksBalanced();
}

TEST(RewardSubmit, EveryCreditIsALedgerRowWithItsReason) {
    TestServer server;
    auto client = server.LoggedIn("dev-1");
    client.Call("/api/reward/submit", Claim(1, 30, 2));
    Play(client, 5);
    client.Call("/api/reward/submit", Claim(1, 50, 5));
    const auto player = server.PlayerOf("dev-1");
    const auto rows = server.Database().Read([&](QuizServer::Transaction& tx) {
        std::vector<std::string> out;
        QuizServer::Statement q = tx.Prepare(
            "SELECT currency, delta, balance_after, reason FROM ledger_entries WHERE player_id = ? ORDER BY "
            "id");
        q.BindAll(player);
        while (q.Step()) {
            out.push_back(q.Text(0) + " " + std::to_string(q.Int(1)) + " " + std::to_string(q.Int(2)) + " " +
                          q.Text(3));
        }
        return out;
    });
    EXPECT_EQ(rows, (std::vector<std::string>{"cash 30 30 reward.pass", "cash 50 80 reward.bubble"}));
}
