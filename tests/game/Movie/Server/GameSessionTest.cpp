/*
 * Runs one whole session through the static ServerManager calls against a local server and checks
 * the money in the replies, in the client's PlayerData and in the server's database. The order
 * matters: the login supplies the player, the first question reply supplies the text expected at
 * the end, and the pay worked out from the parsed config is the sum the later balances must equal.
 * ASSERT guards results that later lines dereference or build on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "game/Config/ConfigManager.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/Server/QuizRecords.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Server/UserInfo.hpp"
#include "game/Movie/Server/WithdrawRecords.hpp"
#include "server/src/ledger/ledger.h"
#include "tests/game/Movie/Server/GameServerFixture.hpp"

namespace {

using GameServerTesting::GameServerTest;
using Movie::LocalStorage;
using Movie::Data::PlayerData;
using Movie::Server::ServerManager;

class GameSessionTest : public GameServerTest {};

// The calls of a first session in the order the screens make them: clock, login, the
// reward tiers, the question, the judged answer, its reward drawn from the tiers, and a
// look at the withdraw page.
TEST_F(GameSessionTest, ANewPlayerLogsInAnswersARightAnswerIsPaidAndSeesTheWithdrawItems) {
    ASSERT_TRUE(Run(ServerManager::Initialize()));
    ASSERT_TRUE(Run(ServerManager::LoginAsync()));
    EXPECT_EQ(PlayerData::Instance().Cash().Value(), 0);
    ConfigManager config;
    Run(config.Parse());
    // The expected level comes from the server's own reward table, so editing the tiers does not
    // break the test as long as a new player starts in the first one.
    const int32_t firstTierLevel = Services().rewardTiers.ToReply()["reward_config"][0]["level"];
    ASSERT_EQ(config.CurrentRewardConfig().Level, firstTierLevel);

    const auto questions = Run(ServerManager::PostQuestionAsync());
    ASSERT_TRUE(questions);
    const Movie::Server::QuestionInfo& current = questions->current_question_info;
    EXPECT_FALSE(current.video_url.empty());
    ASSERT_FALSE(current.right_answer.empty());
    EXPECT_FALSE(current.error_answers.empty());
    EXPECT_EQ(std::count(current.error_answers.begin(), current.error_answers.end(), current.right_answer),
              0);
    // Kept for the last question request: after one answer the server must serve this question as
    // the current one.
    const std::string next = questions->next_question_info.question;

    const auto counters = Run(ServerManager::AnswerResultPost(1));
    ASSERT_TRUE(counters);
    EXPECT_EQ(counters->total_quiz_count, 1);
    EXPECT_EQ(counters->right_quiz_count, 1);
    EXPECT_EQ(counters->continuous_right_count, 1);
    EXPECT_EQ(LocalStorage::ScbQuestionId().Value(), 1);
    EXPECT_EQ(LocalStorage::ScbCorrectNum().Value(), 1);

    // The right answer's cash, as the success popup draws it, is what the server credits.
    const int32_t pay = config.GetLevelPassReward();
    // Cash starts at 0, so with a pay of 0 the equalities below would hold even if nothing were
    // credited.
    ASSERT_GT(pay, 0);
    const auto reward = Run(ServerManager::RewardSubmitPost(1, pay, 2));
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->cash, pay);
    EXPECT_EQ(PlayerData::Instance().Cash().Value(), pay);
    EXPECT_EQ(ServerCash(), pay);

    const auto list = Run(ServerManager::GetWithdrawList());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->items.size(), 10u);
    EXPECT_EQ(list->items[0].sku_id, 1);
    EXPECT_EQ(list->items[0].price_text, "0.3");
    // The number is the text's price in hundredths: 0.3 * 100 = 30.
    EXPECT_EQ(list->items[0].price, 30);

    const auto user = Run(ServerManager::GetUserInfo());
    ASSERT_TRUE(user);
    EXPECT_EQ(user->cash, pay);
    const auto after = Run(ServerManager::PostQuestionAsync());
    ASSERT_TRUE(after);
    EXPECT_EQ(after->current_question_info.question, next);  // the question announced as next
    EXPECT_TRUE(toasts.empty());
    Services().database.Read([&](QuizServer::Transaction& tx) {
        // The reward is this player's one credit, so the ledger's entries must add up to the same
        // sum as the balance.
        EXPECT_EQ(QuizServer::Ledger::LedgerSum(tx, Player(), QuizServer::Currency::Cash), pay);
        return 0;
    });
}

}  // namespace
