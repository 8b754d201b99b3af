/*
 * Parses the shipped config tables through ConfigManager and holds them against the local server's
 * reward tiers and card kinds. The fixture sets the assets path, awaits the parse and steps frames
 * until the card table has rows. The tests then compare tiers field by field, draw many rewards
 * and check them against the server's limits, and look up a card row for each server kind.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "game/Config/ConfigManager.hpp"
#include "server/src/economy/scratch/scratch_card_kinds.h"
#include "server/src/rewards/reward_tiers.h"
#include "tests/game/Config/ConfigTestSupport.hpp"

namespace {

// The tables the game ships, read as the game reads them, against the rules of the local
// server: the client draws its amounts from the same tiers the server checks them with.
class ShippedTablesTest : public ConfigTests::ConfigTest {
protected:
    void SetUp() override {
        ConfigTest::SetUp();
        // Has to come before Parse(), which reads the tables from under this path.
        Engine::Application::SetStreamingAssetsPath(std::string(MQ_ASSETS_DIR) + "/Assets/StreamingAssets");
        Engine::Task<> parse = config.Parse();
        Await(parse);
        // The awaited parse alone is not taken as proof that the card table is filled. The wait
        // ends after 30 frames, half a second of game time, and a table that is still empty then
        // fails the length check in the card test.
        for (int i = 0; i < 30 && config.GetCardConfigLength() == 0; ++i) {
            Engine::FrameLoop::Instance().Step(1.0 / 60.0);
        }
    }
    // Accepts the text only if the whole of it is a number: "0.5" gives 0.5, while "0.5x" and an
    // empty text give -1. As -1 lies outside 0 to 1, bad text fails the callers' range checks.
    static float Probability(const std::string& text) {
        float p = -1;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), p);
        return error == std::errc() && end == text.data() + text.size() ? p : -1;
    }

    ConfigManager config;
};

TEST_F(ShippedTablesTest, TheRewardTiersAreTheLocalServersTiers) {
    const QuizServer::RewardTiers server =
        QuizServer::RewardTiers::Load(std::string(MQ_SOURCE_DIR) + "/server/data/reward_tiers.json");
    // Stops the test on a different length, because the loop below dereferences one config row per
    // server tier.
    ASSERT_EQ(config.GetRewardConfigLength(), static_cast<int32_t>(server.All().size()));
    for (size_t i = 0; i < server.All().size(); ++i) {
        const QuizServer::RewardTier& s = server.All()[i];
        // Config keys start at 1 and the server's list at 0, so key 1 is compared with entry 0.
        // Both must therefore keep the same order.
        const RewardConfig c = *config.GetRewardConfigInfo(static_cast<int32_t>(i + 1));
        SCOPED_TRACE(c.Level);
        EXPECT_EQ(c.Level, s.level);
        EXPECT_EQ(c.RewardMax, s.reward_max);
        EXPECT_EQ(c.PackcashMin, s.pack_cash_min);
        EXPECT_EQ(c.PackcashMax, s.pack_cash_max);
        EXPECT_EQ(c.PackmoneyMin, s.pack_money_min);
        EXPECT_EQ(c.PackmoneyMax, s.pack_money_max);
        EXPECT_EQ(c.LevelCashMin, s.level_cash_percent_min);
        EXPECT_EQ(c.LevelCashMax, s.level_cash_percent_max);
        EXPECT_EQ(c.CardCashMin, s.card_cash_percent_min);
        EXPECT_EQ(c.CardCashMax, s.card_cash_percent_max);
        EXPECT_EQ(c.CardMoneyMin, s.card_money_percent_min);
        EXPECT_EQ(c.CardMoneyMax, s.card_money_percent_max);
    }
}

TEST_F(ShippedTablesTest, EveryAmountTheClientDrawsIsOneTheServerCredits) {
    const QuizServer::RewardTiers server =
        QuizServer::RewardTiers::Load(std::string(MQ_SOURCE_DIR) + "/server/data/reward_tiers.json");
    // A fixed seed gives the same draws on each run, so a failure can be repeated.
    config.SeedRandom(11);
    for (const int32_t cash : {0, 999, 1000, 2999, 5999, 9999, 19999}) {
        Movie::Data::PlayerData::Instance().Cash().SetValue(cash);
        const QuizServer::RewardTier& tier = server.ForCash(cash);
        EXPECT_EQ(config.CurrentRewardConfig().Level, tier.level) << cash;
        // Rewards are random, so one draw proves little; 300 rounds are sampled for each cash
        // amount. Only the server's upper limits are checked, plus that the base amount is
        // positive.
        for (int i = 0; i < 300; ++i) {
            EXPECT_LE(config.GetLevelPassReward(), tier.MaxPassRewardFen()) << cash;
            EXPECT_LE(config.GetCardLoseCashReward(), tier.MaxCardLoseCashFen()) << cash;
            EXPECT_GT(config.CashRandomBase(), 0) << cash;
        }
    }
}

TEST_F(ShippedTablesTest, TheCardTableHasTheServersCardKindsWithUsableProbabilities) {
    const auto kinds = QuizServer::ScratchCardKinds();
    ASSERT_EQ(config.GetCardConfigLength(), static_cast<int32_t>(kinds.size()));
    for (const QuizServer::ScratchCardKind& kind : kinds) {
        const std::optional<CardConfig> card = config.GetCardConfigInfo(kind.no);  // the key is the card id
        ASSERT_TRUE(card) << kind.no;
        SCOPED_TRACE(kind.no);
        EXPECT_EQ(card->NO, kind.no);
        EXPECT_EQ(card->Rewardtype, kind.reward_type);
        EXPECT_EQ(card->RewardNum, kind.reward_num);
        EXPECT_FALSE(card->TargetIcon.empty());
        // Unreadable text arrives here as -1 and fails the lower bound, with the text itself in
        // the message.
        for (const std::string* p : {&card->FirstWinPer, &card->NormalWinPer, &card->LosePer}) {
            EXPECT_GE(Probability(*p), 0.0f) << *p;
            EXPECT_LE(Probability(*p), 1.0f) << *p;
        }
        EXPECT_GE(Probability(card->FirstWinPer), Probability(card->NormalWinPer));
    }
}

}  // namespace
