/*
 * Tests scratch cards from being granted to having their reward credited. Each day has three
 * periods, and each grants three cards that the list endpoint returns until they are completed.
 * Completing a card is one call and submitting its reward another; the submit is accepted only
 * after a completion and pays once. Tests move the clock across period boundaries to check
 * refreshes and the short time in which an old card can still be completed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "server/src/economy/economy_codes.h"
#include "server/src/economy/scratch/scratch_card_kinds.h"
#include "server/src/rewards/reward_codes.h"
#include "tests/server/economy/economy_test_support.h"

namespace EconomyTest {
namespace {

namespace Code = QuizServer::EconomyCode;
namespace RewardCode = QuizServer::RewardCode;

// Tells the reward endpoint that the amount comes from a scratch card.
constexpr int kCardSource = 3;

nlohmann::ordered_json Cards(TestClient& client) {
    const auto reply = client.Call("/api/scratch_card/list");
    EXPECT_EQ(reply.code, 0) << reply.message;
    return reply.Data()["items"];
}

ApiReply Complete(TestClient& client, int id) {
    return client.Call("/api/scratch_card/complete", {{"id", id}});
}

ApiReply SubmitCardReward(TestClient& client, int rewardType, int amount) {
    return client.Call("/api/reward/submit",
                       {{"reward_type", rewardType}, {"reward", amount}, {"source", kCardSource}});
}

// The card's prize as the reward submit names it: reward type and amount (fen or coins).
std::pair<int, int> PrizeOf(int cardNo) {
    // An unknown card number makes value() throw, which fails the test at once.
    const auto kind = QuizServer::FindScratchCardKind(cardNo).value();
    // Cash prizes are stored in yuan and submitted in fen, so 2 becomes 200; coin prizes are
    // passed unchanged.
    return kind.reward_type == QuizServer::kCardRewardCash ? std::pair{1, kind.reward_num * 100}
                                                           : std::pair{2, kind.reward_num};
}

TEST(ScratchCards, APeriodGrantsThreeCardsTheFirstFreeAndOneMarkedFirst) {
    TestServer server;
    auto client = server.LoggedIn("dev-cards");
    const auto cards = Cards(client);
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0]["is_free"], 1);
    EXPECT_EQ(cards[1]["is_free"], 0);
    EXPECT_EQ(cards[2]["is_free"], 0);
    EXPECT_EQ(cards[0]["is_first"], 1);
    EXPECT_EQ(cards[1]["is_first"], 0);
    EXPECT_NE(cards[0]["id"], cards[1]["id"]);
    // Listing again must not deal new cards.
    EXPECT_EQ(Cards(client), cards);  // the same cards for the rest of the period

    // Completing a card removes it; after the first completion no card is the first one.
    const auto after = Complete(client, cards[1]["id"]);
    // The second card was completed, so the card marked first is still in the list; its mark must
    // go all the same.
    ASSERT_EQ(after.code, 0) << after.message;
    const auto& left = after.Data()["items"];
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0]["id"], cards[0]["id"]);
    EXPECT_EQ(left[0]["is_first"], 0);
    // A completed card is treated like one that was never granted.
    EXPECT_EQ(Complete(client, cards[1]["id"]).code, Code::kUnknownCard);
    EXPECT_EQ(Complete(client, 999).code, Code::kUnknownCard);
}

TEST(ScratchCards, TheListRefreshesAtNoonSixInTheEveningAndMidnight) {
    const std::pair<int, int> refreshes[] = {{1, 12}, {1, 18}, {2, 0}};  // day offset, hour
    for (const auto& [day, hour] : refreshes) {
        // A new server for each refresh keeps cards and completions of one case out of the next.
        TestServer server;
        auto client = server.LoggedIn("dev-refresh");
        // One second before the refresh: use up the period's cards.
        server.Clock().Set(LocalTime(server, day, hour, 0, 0) - 1);
        for (const auto& card : Cards(client)) {
            ASSERT_EQ(Complete(client, card["id"]).code, 0);
        }
        // Using up the cards does not bring new ones before the period ends.
        EXPECT_TRUE(Cards(client).empty()) << hour;
        server.Clock().Advance(1);
        const auto fresh = Cards(client);
        EXPECT_EQ(fresh.size(), 3u) << hour;
        EXPECT_EQ(fresh[0]["is_free"], 1) << hour;
    }
}

TEST(ScratchCards, ACardScratchedAcrossARefreshStillCompletesShortlyAfter) {
    TestServer server;
    auto client = server.LoggedIn("dev-grace");
    server.Clock().Set(LocalTime(server, 1, 11, 55));
    const auto morning = Cards(client);
    // Five minutes past noon a morning card is still accepted.
    server.Clock().Set(LocalTime(server, 1, 12, 5));
    const auto afterRefresh = Complete(client, morning[0]["id"]);
    ASSERT_EQ(afterRefresh.code, 0) << afterRefresh.message;
    // Use up the new period's cards, so that only the morning's can still match.
    for (const auto& card : afterRefresh.Data()["items"]) {
        ASSERT_EQ(Complete(client, card["id"]).code, 0);
    }
    // Ten minutes past noon the morning's second card is refused, so the grace time ends somewhere
    // between these two points.
    server.Clock().Set(LocalTime(server, 1, 12, 10));
    EXPECT_EQ(Complete(client, morning[1]["id"]).code, Code::kUnknownCard);
}

TEST(ScratchCards, ACardRewardIsCreditedOnlyOnceAfterTheCardIsCompleted) {
    TestServer server;
    auto client = server.LoggedIn("dev-card-reward");
    const auto player = server.PlayerOf("dev-card-reward");
    const int cardNo = Cards(client)[0]["id"];
    const auto [type, prize] = PrizeOf(cardNo);

    // Nothing has been completed yet, so even the correct prize has nothing to be credited
    // against.
    EXPECT_EQ(SubmitCardReward(client, type, prize).code, RewardCode::kNothingToCredit);
    ASSERT_EQ(Complete(client, cardNo).code, 0);
    std::int64_t consolationCap = 0;
    // Takes the highest cap of all tiers, so the test need not know which tier applies to this
    // player.
    for (const auto& tier : server.Services().rewardTiers.All()) {
        consolationCap = std::max(consolationCap, tier.MaxCardLoseCashFen());
    }
    // One more than double the larger of prize and cap, which is beyond every permitted amount: a
    // prize of 200 and a cap of 30 give 401.
    const auto tooMuch = static_cast<int>(std::max<std::int64_t>(prize, consolationCap) * 2 + 1);
    EXPECT_EQ(SubmitCardReward(client, type, tooMuch).code, RewardCode::kAmountOutOfBounds);

    // Succeeds after the refusal above, so an amount out of bounds does not use up the completed
    // card.
    const auto credited = SubmitCardReward(client, type, prize * 2);  // doubled by the video
    ASSERT_EQ(credited.code, 0) << credited.message;
    EXPECT_EQ(credited.Data()[type == 1 ? "cash" : "coin"], prize * 2);
    // One completion covers one credit, so a second submit is refused even for the plain prize.
    EXPECT_EQ(SubmitCardReward(client, type, prize).code, RewardCode::kNothingToCredit);
    ExpectBooksBalance(server, player);
}

TEST(ScratchCards, ALosingCardCreditsItsConsolationWithinTheTierCap) {
    TestServer server;
    auto client = server.LoggedIn("dev-card-lose");
    const int cardNo = Cards(client)[0]["id"];
    ASSERT_EQ(Complete(client, cardNo).code, 0);
    // The smallest consolation: one fen, or one coin, of either kind.
    const auto credited = SubmitCardReward(client, 1, 1);
    ASSERT_EQ(credited.code, 0) << credited.message;
    // The card's own kind is not checked first, because a consolation may be cash or coins on
    // either kind of card.
    EXPECT_EQ(credited.Data()["cash"], 1);
}

}  // namespace
}  // namespace EconomyTest
