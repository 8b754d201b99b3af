/*
 * Tests the challenge milestones over the server's API: right answers unlock them, and each pays
 * cash once. The tests report answers, read the list and info endpoints, then claim by id. Status
 * moves from 0 (not reached) to 1 (claimable) to 2 (claimed). Claims must follow the milestone
 * order, with one per local day, so the tests move the server's clock between claims.
 */
#include <gtest/gtest.h>

#include "server/src/economy/economy_codes.h"
#include "tests/server/economy/economy_test_support.h"

namespace EconomyTest {
namespace {

namespace Code = QuizServer::EconomyCode;

// Reduces the item list to its status column, in list order, so one comparison covers all
// milestones.
std::vector<int> Statuses(const nlohmann::ordered_json& items) {
    std::vector<int> statuses;
    for (const auto& item : items) {
        statuses.push_back(item["status"]);
    }
    return statuses;
}

ApiReply Claim(TestClient& client, int id) {
    return client.Call("/api/challenge/draw_reward_v2", {{"id", id}});
}

TEST(Challenges, MilestonesUnlockAt14_50_100And200RightAnswers) {
    TestServer server;
    auto client = server.LoggedIn("dev-challenge");
    const auto list = client.Call("/api/challenge/list_v2").Data()["items"];
    // Stops the test on a wrong size, because the loop below indexes four items.
    ASSERT_EQ(list.size(), 4u);
    const int needs[] = {14, 50, 100, 200};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(list[i]["id"], i + 1);
        EXPECT_EQ(list[i]["need_quiz_count"], needs[i]);
        EXPECT_EQ(list[i]["reward_type"], 1);
    }
    EXPECT_EQ(Statuses(list), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(client.Call("/api/challenge/info_v2").Data()["status"], 0);

    // One short of the first milestone; the next single answer brings the total to 14, which shows
    // that answers add up across calls.
    AnswerRight(client, 13);
    EXPECT_EQ(client.Call("/api/challenge/info_v2").Data()["status"], 0);
    AnswerRight(client, 1);
    EXPECT_EQ(Statuses(client.Call("/api/challenge/list_v2").Data()["items"]),
              (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(client.Call("/api/challenge/info_v2").Data()["status"], 1);
}

TEST(Challenges, AMilestoneIsClaimedOnceForItsCash) {
    TestServer server;
    auto client = server.LoggedIn("dev-claim");
    const auto player = server.PlayerOf("dev-claim");
    EXPECT_EQ(Claim(client, 1).code, Code::kNotReached);
    AnswerRight(client, 14);

    const auto claim = Claim(client, 1);
    ASSERT_EQ(claim.code, 0) << claim.message;
    const auto reward = claim.Data()["reward"].get<int>();
    EXPECT_GT(reward, 0);
    // The player started with no cash, so the balance after the claim equals the reward.
    EXPECT_EQ(claim.Data()["cash"], reward);
    EXPECT_EQ(claim.Data()["reward_type"], 1);
    EXPECT_EQ(Statuses(claim.Data()["items"]), (std::vector<int>{2, 0, 0, 0}));
    // The info status falls back to 0 once nothing is left to claim.
    EXPECT_EQ(client.Call("/api/challenge/info_v2").Data()["status"], 0);

    // A full day later the daily limit no longer applies, so the refusal must come from the
    // milestone having been claimed.
    server.Clock().Advance(86400);
    EXPECT_EQ(Claim(client, 1).code, Code::kAlreadyClaimed);
    EXPECT_EQ(client.Call("/api/user/info").Data()["cash"], reward);
    ExpectBooksBalance(server, player);
}

TEST(Challenges, ClaimsGoInOrderAndOneADay) {
    TestServer server;
    auto client = server.LoggedIn("dev-order");
    // Fifty answers reach milestones 1 and 2 together, so the refusals below concern order and the
    // day, not progress.
    AnswerRight(client, 50);
    EXPECT_EQ(Claim(client, 2).code, Code::kEarlierUnclaimed);
    EXPECT_EQ(Claim(client, 1).code, 0);
    EXPECT_EQ(Claim(client, 2).code, Code::kClaimedToday);
    // An unknown id is reported as such even though today's claim is already used.
    EXPECT_EQ(Claim(client, 7).code, Code::kUnknownChallenge);

    // The next local day (midnight in the server's time zone) allows the next claim.
    server.Clock().Set(LocalTime(server, 1, 0, 0));
    EXPECT_EQ(Claim(client, 2).code, 0);
    EXPECT_EQ(Statuses(client.Call("/api/challenge/list_v2").Data()["items"]),
              (std::vector<int>{2, 2, 0, 0}));
}

}  // namespace
}  // namespace EconomyTest
