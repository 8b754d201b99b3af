/*
 * Tests of taking money out: the list of items on offer, the rules that refuse a withdrawal, the
 * debit itself and the exchange of coins for cash. Players get cash, coins and right answers from
 * the support helpers, then withdraw through the API as a client would. The rule test runs a table
 * of cases, each against a new server, and checks that a refusal leaves the balance alone. Another
 * test withdraws from several threads at once, and ExpectBooksBalance checks the bookkeeping
 * wherever balances change.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "server/src/economy/economy_codes.h"
#include "tests/server/economy/economy_test_support.h"

namespace EconomyTest {
namespace {

namespace Code = QuizServer::EconomyCode;

// Keeps the order of the items, so comparing two results compares the order of the lists as well.
std::vector<int> SkuIds(const nlohmann::ordered_json& items) {
    std::vector<int> ids;
    for (const auto& item : items) {
        ids.push_back(item["sku_id"]);
    }
    return ids;
}

TEST(WithdrawList, OffersNewUserClockInAndRegularItemsInThatOrder) {
    TestServer server;
    auto client = server.LoggedIn("dev-list");
    const auto reply = client.Call("/api/withdraw/list_v3");
    ASSERT_EQ(reply.code, 0);
    const auto& items = reply.Data()["items"];
    // Must stop the test on a mismatch, since the loop below uses the same index for typeAndPrice,
    // which has ten entries.
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[0], nlohmann::ordered_json({{"sku_id", 1},
                                                {"type", 1},
                                                {"price", 30},
                                                {"price_text", "0.3"},
                                                {"describe", "新人专享n每人仅限1次"}}));
    // Type 1 marks the new-user items, 2 to 5 the clock-in items and 0 the regular ones. Prices
    // are in fen.
    const std::pair<int, int> typeAndPrice[] = {{1, 30},   {1, 50},   {2, 100},   {3, 200},   {4, 500},
                                                {5, 1000}, {0, 5000}, {0, 10000}, {0, 20000}, {0, 30000}};
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]["type"], typeAndPrice[i].first) << i;
        EXPECT_EQ(items[i]["price"], typeAndPrice[i].second) << i;
    }
    // 30000 fen is written as 300 and 30 fen as 0.3: the text drops trailing zeros.
    EXPECT_EQ(items[9]["price_text"], "300");
}

using Step = std::function<void(TestServer&, TestClient&)>;

// A player arranged for one withdrawal case.
struct Arranged {
    // Right answers given before the step in before runs, so that earlier withdrawals can already
    // meet their requirement.
    int rightAnswers = 0;
    Step before;  // earlier withdrawals, clock moves
    bool bind = true;
    // In fen, so 1000 yuan: more than the cases spend, which keeps the balance from being the
    // reason for a refusal unless a case sets it lower.
    std::int64_t cash = 100000;
};

// The defaults describe a bound player with ample cash, no answers and no history, so a case names
// only what differs from that.
Arranged Player(int rightAnswers = 0, Step before = {}, bool bind = true, std::int64_t cash = 100000) {
    return {rightAnswers, std::move(before), bind, cash};
}

TEST(Withdraw, AnswersEachRuleWithItsCode) {
    struct Case {
        const char* what;
        Arranged arranged;
        int sku;
        std::string androidId;
        int expected;
    };
    // Returns a step that must succeed, or the case would be tested from the wrong starting point.
    // The inner lambda copies sku because it runs long after this call has returned.
    const auto withdraw = [](int sku) -> Step {
        return [sku](TestServer&, TestClient& c) {
            ASSERT_EQ(c.Call("/api/withdraw_v3", {{"sku_id", sku}, {"android_id", "a-1"}}).code, 0) << sku;
        };
    };
    // The 0.3 item withdrawn, then the next day.
    const Step thenNextDay = [&](TestServer& s, TestClient& c) {
        withdraw(1)(s, c);
        s.Clock().Advance(86400);
    };
    // The cases sit just below a limit where there is one: 13 of 14 answers, 199 of 200, 29 of 30
    // fen. The others are arranged to meet the remaining rules. With 13 answers, for example, the
    // player has taken the 0.3 item and waited a day, so only the answers are missing.
    const Case cases[] = {
        {"no device id", Player(), 1, "", Code::kIllegalUser},
        {"no WeChat account", Player(0, {}, false), 1, "a-1", Code::kNotBound},
        {"unknown item", Player(), 99, "a-1", Code::kUnknownItem},
        {"another device", Player(), 1, "a-2", Code::kAccountAbnormal},
        {"another device after a first withdrawal",
         Player(0,
                [&](TestServer& s, TestClient& c) {
                    // The info call with a-2 is accepted, yet the withdrawal from a-2 is still
                    // refused: after a first withdrawal from a-1, showing up with another device
                    // does not move the account over.
                    withdraw(1)(s, c);
                    ASSERT_EQ(c.Call("/api/user/info", {{"android_id", "a-2"}}).code, 0);
                }),
         1, "a-2", Code::kAccountAbnormal},
        {"0.5 before 0.3", Player(14), 2, "a-1", Code::kEarlierUnclaimed},
        {"0.5 on the day of 0.3", Player(14, withdraw(1)), 2, "a-1", Code::kClaimedToday},
        {"0.5 without 14 right answers", Player(13, thenNextDay), 2, "a-1", Code::kRequirementNotMet},
        {"3-day item without clock-in", Player(), 3, "a-1", Code::kRequirementNotMet},
        {"regular item without 200 right answers", Player(199), 7, "a-1", Code::kRequirementNotMet},
        {"not enough cash", Player(0, {}, true, 29), 1, "a-1", Code::kNotEnoughCash},
        {"fourth withdrawal of the day",
         Player(200,
                [&](TestServer& s, TestClient& c) {
                    // Three times 5000 fen leaves 85000, and the 200 answers still count, so only
                    // the daily limit can stop the fourth.
                    for (int i = 0; i < 3; ++i) {
                        withdraw(7)(s, c);
                    }
                }),
         7, "a-1", Code::kDailyLimit},
        {"0.3 taken already", Player(0, withdraw(1)), 1, "a-1", Code::kUnknownItem},
        {"0.5 the day after 0.3", Player(14, thenNextDay), 2, "a-1", 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A new server for each case, so no clock move or withdrawal carries over into the next.
        TestServer server;
        const std::string device = "dev-case-" + std::to_string(++n);
        auto client = server.LoggedIn(device);
        const auto player = server.PlayerOf(device);
        // Makes a-1 the player's known device, which the cases with a-2 are measured against.
        ASSERT_EQ(client.Call("/api/user/info", {{"android_id", "a-1"}}).code, 0);
        if (c.arranged.bind) {
            ASSERT_EQ(BindWeChat(client, std::string(1, 'o').append(std::to_string(n))).code, 0);
        }
        GiveCash(server, player, c.arranged.cash);
        AnswerRight(client, c.arranged.rightAnswers);
        // Runs after the binding, cash and answers are in place, because the earlier withdrawals
        // need all of them.
        if (c.arranged.before) {
            c.arranged.before(server, client);
        }
        // Read after the earlier steps, so the difference to the later value is due to the
        // withdrawal under test alone.
        const auto before = client.Call("/api/user/info").Data()["cash"].get<std::int64_t>();
        const auto reply = client.Call("/api/withdraw_v3", {{"sku_id", c.sku}, {"android_id", c.androidId}});
        EXPECT_EQ(reply.code, c.expected) << c.what << ": " << reply.message;
        const auto after = client.Call("/api/user/info").Data()["cash"].get<std::int64_t>();
        if (c.expected == 0) {
            EXPECT_EQ(reply.Data()["cash"], after) << c.what;
            EXPECT_LT(after, before) << c.what;
        } else {
            EXPECT_EQ(after, before) << c.what << ": a refusal changes nothing";
            EXPECT_FALSE(reply.data.has_value()) << c.what;
        }
        ExpectBooksBalance(server, player);
    }
}

TEST(Withdraw, ASuccessfulWithdrawalDebitsThePriceAndDropsANewUserItem) {
    TestServer server;
    auto client = server.LoggedIn("dev-ok");
    const auto player = server.PlayerOf("dev-ok");
    ASSERT_EQ(BindWeChat(client, "oOk").code, 0);
    GiveCash(server, player, 45);

    const auto reply = client.Call("/api/withdraw_v3", {{"sku_id", 1}, {"android_id", "a-9"}});
    ASSERT_EQ(reply.code, 0) << reply.message;
    // 45 - 30 = 15 fen.
    EXPECT_EQ(reply.Data()["cash"], 15);
    const auto remaining = SkuIds(reply.Data()["items"]);
    EXPECT_EQ(remaining.front(), 2);
    // The list in the reply matches what a new request gets, so a client need not ask again after
    // a withdrawal.
    EXPECT_EQ(SkuIds(client.Call("/api/withdraw/list_v3").Data()["items"]), remaining);
    ExpectBooksBalance(server, player);
}

TEST(Withdraw, ClockInItemsFollowTheDaysClockedIn) {
    TestServer server;
    auto client = server.LoggedIn("dev-clock");
    const auto player = server.PlayerOf("dev-clock");
    ASSERT_EQ(BindWeChat(client, "oClock").code, 0);
    GiveCash(server, player, 1000);
    const auto withdraw = [&] {
        return client.Call("/api/withdraw_v3", {{"sku_id", 3}, {"android_id", "a"}}).code;
    };
    for (int day = 0; day < 3; ++day) {
        // Tried at the start of each day, with 0, 1 and 2 days complete, and refused each time.
        EXPECT_EQ(withdraw(), Code::kRequirementNotMet) << day;
        for (int video = 0; video < 3; ++video) {
            ASSERT_EQ(client.Call("/api/user/rv_v2", {{"type", 1}}).code, 0);
        }
        // The clock stays put after the third day, so the withdrawal below happens on the very day
        // that completes the count.
        if (day < 2) {
            server.Clock().Advance(86400);
        }
    }
    EXPECT_EQ(withdraw(), 0);  // the third day counts once its videos are complete
    EXPECT_EQ(client.Call("/api/withdraw_v3", {{"sku_id", 4}, {"android_id", "a"}}).code,
              Code::kClaimedToday);
}

TEST(Withdraw, ConcurrentWithdrawalsOfOnePlayerNeverOverdraw) {
    TestServer server;
    auto owner = server.LoggedIn("dev-race");
    const auto player = server.PlayerOf("dev-race");
    ASSERT_EQ(BindWeChat(owner, "oRace").code, 0);
    AnswerRight(owner, 200);
    // 10999 - 2 * 5000 = 999, too little for a third. Two successes also stay under the limit of
    // three a day, so the other threads can only be refused for cash.
    GiveCash(server, player, 10999);  // two withdrawals of 50 yuan, not three

    constexpr int kThreads = 8;
    std::atomic<int> succeeded{0};
    std::atomic<int> refusedForCash{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&] {
            auto client = server.Client();
            // Each thread has its own client but shares the owner's token, so the requests compete
            // for one player's balance.
            client.token = owner.token;
            const auto reply = client.Call("/api/withdraw_v3", {{"sku_id", 7}, {"android_id", "a-race"}});
            if (reply.code == 0) {
                ++succeeded;
            } else if (reply.code == Code::kNotEnoughCash) {
                ++refusedForCash;
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(succeeded.load(), 2);
    // Together with the two successes this accounts for all threads: a request that failed for
    // another reason would leave the sum short.
    EXPECT_EQ(refusedForCash.load(), kThreads - 2);
    EXPECT_EQ(owner.Call("/api/user/info").Data()["cash"], 999);
    ExpectBooksBalance(server, player);
}

TEST(CoinExchange, ExchangesWholeThousandsOfCoinsForFen) {
    TestServer server;
    auto client = server.LoggedIn("dev-coins");
    const auto player = server.PlayerOf("dev-coins");

    GiveCoins(server, player, 999);
    EXPECT_EQ(client.Call("/api/withdraw/redeem_cash").code, Code::kNotEnoughCoins);

    // 999 + 1501 = 2500 coins. Two whole thousands become 2 fen, 500 coins stay, and the cash goes
    // from 7 to 9.
    GiveCoins(server, player, 1501);  // 2500 coins
    GiveCash(server, player, 7);
    const auto reply = client.Call("/api/withdraw/redeem_cash");
    ASSERT_EQ(reply.code, 0) << reply.message;
    EXPECT_EQ(reply.Data(), nlohmann::ordered_json({{"cash", 9}, {"coin", 500}, {"redeem_cash", 2}}));
    ExpectBooksBalance(server, player);
}

}  // namespace
}  // namespace EconomyTest
