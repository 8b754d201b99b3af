/*
 * Tests the daily ranking by longest run of right answers, its popup on the following day and the
 * withdrawal of prizes. The fixture plays the start day for three players and leaves a fourth
 * idle. Tests then read that day's board, or move the clock to day 1, when the result becomes
 * yesterday's. Closing the popup and withdrawing the prize both settle the result for that player.
 */
#include <gtest/gtest.h>

#include "server/src/economy/economy_codes.h"
#include "server/src/ledger/ledger.h"
#include "tests/server/economy/economy_test_support.h"

namespace EconomyTest {
namespace {

namespace Code = QuizServer::EconomyCode;

// Result 2 reports a wrong answer, which ends the current run.
void AnswerWrong(TestClient& client) {
    ASSERT_EQ(client.Call("/api/quiz/result", {{"result", 2}}).code, 0);
}

nlohmann::ordered_json PopupInfo(TestClient& client) {
    const auto reply = client.Call("/api/rank/popup_info");
    EXPECT_EQ(reply.code, 0) << reply.message;
    return reply.Data();
}

// Three players with runs of 6, 3 and 1 today (the longest run of the day counts, not the
// last one), and one who only watched.
class RankTest : public ::testing::Test {
protected:
    // The first player's later run of 2 must not replace the 6. The run of 3 just reaches the
    // prize minimum and the run of 1 misses it.
    void SetUp() override {
        AnswerRight(best, 6);
        AnswerWrong(best);
        AnswerRight(best, 2);
        AnswerRight(second, 3);
        AnswerRight(third, 1);
    }

    // Must stay declared before the clients: members are initialised in declaration order, and
    // each client logs in through this server.
    TestServer server;
    TestClient best = server.LoggedIn("dev-rank-best");
    TestClient second = server.LoggedIn("dev-rank-second");
    TestClient third = server.LoggedIn("dev-rank-third");
    TestClient idle = server.LoggedIn("dev-rank-idle");
};

TEST_F(RankTest, TodaysBoardOrdersTheLongestRunsAndShowsThePrizes) {
    ASSERT_EQ(BindWeChat(second, "oSecond").code, 0);
    const auto reply = best.Call("/api/rank/today");
    ASSERT_EQ(reply.code, 0) << reply.message;
    const auto& list = reply.Data()["rank_list"];
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]["continuous_right_count"], 6);
    EXPECT_EQ(list[0]["reward_cash"], 2000);
    // An unbound player is shown under a guest name ending in the player id.
    EXPECT_EQ(list[0]["nick_name"], "游客" + std::to_string(server.PlayerOf("dev-rank-best")));
    // A bound player's name ends in the last four characters of the openid: "oSecond" gives
    // "cond".
    EXPECT_EQ(list[1]["nick_name"], "微信用户cond");
    EXPECT_NE(list[1]["avatar"], "");
    EXPECT_EQ(list[1]["reward_cash"], 1000);
    EXPECT_EQ(list[2]["continuous_right_count"], 1);
    EXPECT_EQ(list[2]["reward_cash"], 0);  // a run of 1 is too short for a prize
    EXPECT_EQ(reply.Data()["self_info"]["ranking"], 1);
    EXPECT_EQ(reply.Data()["self_info"]["continuous_right_count"], 6);

    const auto idleSelf = idle.Call("/api/rank/today").Data()["self_info"];
    // Ranking 0 means the player is not on the board.
    EXPECT_EQ(idleSelf["ranking"], 0);
    EXPECT_EQ(idleSelf["continuous_right_count"], 0);
}

TEST_F(RankTest, ThePopupTellsYesterdaysResultUntilItIsClosed) {
    server.Clock().Set(LocalTime(server, 1, 9, 0));
    const auto winner = PopupInfo(best);
    // Status 2 marks a prize winner and status 1 a ranked player without a prize.
    EXPECT_EQ(winner, nlohmann::ordered_json({{"not_show", 0},
                                              {"ranking", 1},
                                              {"continuous_right_count", 6},
                                              {"need_right_count", 0},
                                              {"rank_date", "2025-12-29"},
                                              {"status", 2}}));
    const auto ranked = PopupInfo(third);
    EXPECT_EQ(ranked["status"], 1);
    EXPECT_EQ(ranked["ranking"], 3);
    // A run of 1 needs 2 more to reach the minimum of 3, as prize places are still free.
    EXPECT_EQ(ranked["need_right_count"], 2);
    EXPECT_EQ(PopupInfo(idle)["not_show"], 1);  // nothing to tell

    EXPECT_EQ(third.Call("/api/rank/popup_close").code, 0);
    EXPECT_EQ(PopupInfo(third)["not_show"], 1);
    EXPECT_EQ(third.Call("/api/rank/popup_close").code, 0);  // closing again is harmless
    EXPECT_EQ(PopupInfo(best)["not_show"], 0);               // other players unaffected

    // The day after, yesterday's ranking is a new one.
    server.Clock().Set(LocalTime(server, 2, 9, 0));
    // Nobody played on day 1, so there is nothing to show, and the unclosed result of the start
    // day does not come back.
    EXPECT_EQ(PopupInfo(best)["not_show"], 1);
    EXPECT_EQ(PopupInfo(best)["rank_date"], "2025-12-30");
}

TEST_F(RankTest, APrizeIsWithdrawnOnceToTheBoundAccount) {
    server.Clock().Set(LocalTime(server, 1, 9, 0));
    const auto withdraw = [](TestClient& client) {
        return client.Call("/api/rank/withdraw", {{"android_id", "a-rank"}});
    };
    // The winner is refused until an account is bound, so binding is required even when a prize is
    // waiting.
    EXPECT_EQ(withdraw(best).code, Code::kNotBound);
    ASSERT_EQ(BindWeChat(best, "oBest").code, 0);
    ASSERT_EQ(BindWeChat(third, "oThird").code, 0);
    // This player is bound and ranked third, which leaves the short run as the reason for the
    // refusal.
    EXPECT_EQ(withdraw(third).code, Code::kNoRankPrize);

    const auto paid = withdraw(best);
    ASSERT_EQ(paid.code, 0) << paid.message;
    EXPECT_EQ(paid.Data()["withdraw_cash"], 2000);
    EXPECT_EQ(best.Call("/api/user/info").Data()["cash"], 0);  // paid out, not kept
    EXPECT_EQ(withdraw(best).code, Code::kNoRankPrize);
    // Withdrawing also retires the popup, without a call to popup_close.
    EXPECT_EQ(PopupInfo(best)["not_show"], 1);
    ExpectBooksBalance(server, server.PlayerOf("dev-rank-best"));

    // A prize given up by closing the popup cannot be withdrawn afterwards.
    ASSERT_EQ(BindWeChat(second, "oSecond").code, 0);
    ASSERT_EQ(second.Call("/api/rank/popup_close").code, 0);
    EXPECT_EQ(withdraw(second).code, Code::kNoRankPrize);
}

}  // namespace
}  // namespace EconomyTest
