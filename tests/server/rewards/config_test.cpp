#include <gtest/gtest.h>

#include <fstream>

#include "server/src/rewards/reward_tiers.h"
#include "tests/server/support/test_server.h"

using QuizServerTest::TestServer;

namespace {

// A tier row with every range at zero.
nlohmann::json Tier(int level, int rewardMax) {
    nlohmann::json row = {{"level", level}, {"reward_max", rewardMax}};
    for (const char* key : {"pack_cash_min", "pack_cash_max", "pack_money_min", "pack_money_max",
                            "level_cash_percent_min", "level_cash_percent_max", "card_cash_percent_min",
                            "card_cash_percent_max", "card_money_percent_min", "card_money_percent_max"}) {
        row[key] = 0;
    }
    return row;
}

}  // namespace

TEST(RewardConfig, ServesTheTierTableInRecordOrder) {
    TestServer server;
    auto client = server.LoggedIn("dev-1");
    const auto reply = client.Call("/api/config");
    ASSERT_EQ(reply.code, 0);
    const auto& tiers = reply.Data()["reward_config"];
    ASSERT_EQ(tiers.size(), server.Services().rewardTiers.All().size());
    EXPECT_EQ(tiers[0]["level"], 1);
    EXPECT_EQ(tiers[0]["reward_max"], 10);
    EXPECT_FLOAT_EQ(tiers[0]["pack_cash_max"].get<float>(), 0.8f);
    std::vector<std::string> keys;
    for (const auto& [key, value] : tiers[0].items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys,
              (std::vector<std::string>{
                  "level", "reward_max", "pack_cash_min", "pack_cash_max", "pack_money_min", "pack_money_max",
                  "level_cash_percent_min", "level_cash_percent_max", "card_cash_percent_min",
                  "card_cash_percent_max", "card_money_percent_min", "card_money_percent_max"}));
}

TEST(RewardTiers, PickTheFirstTierAboveTheCashAndTheLastOtherwise) {
    const auto tiers =
        QuizServer::RewardTiers::FromJson({{"reward_config", {Tier(1, 1), Tier(2, 10), Tier(3, 100)}}});
    EXPECT_EQ(tiers.ForCash(0).level, 1);
    EXPECT_EQ(tiers.ForCash(99).level, 1);
    EXPECT_EQ(tiers.ForCash(999).level, 2);
    EXPECT_EQ(tiers.ForCash(10000).level, 3);
    EXPECT_EQ(tiers.ForCash(500000).level, 3);
}

TEST(RewardTiers, BoundsAreTheClientsDrawsAtTheirMaximum) {
    auto row = Tier(1, 10);
    row["pack_cash_min"] = row["pack_cash_max"] = 0.3;
    row["level_cash_percent_min"] = row["level_cash_percent_max"] = 1;
    row["card_cash_percent_max"] = 0.5;
    const auto tiers = QuizServer::RewardTiers::FromJson({{"reward_config", {row}}});
    EXPECT_EQ(tiers.Last().MaxCashBaseFen(), 30);
    EXPECT_EQ(tiers.Last().MaxPassRewardFen(), 30);  // 0.3 yuan × 1 = 30 fen
    EXPECT_EQ(tiers.Last().MaxCardLoseCashFen(), 15);
}

TEST(RewardTiers, RefuseMalformedTables) {
    auto inverted = Tier(1, 10);
    inverted["pack_cash_min"] = 2;
    inverted["pack_cash_max"] = 1;
    auto missing = Tier(1, 10);
    missing.erase("card_money_percent_max");
    auto negative = Tier(1, 10);
    negative["level_cash_percent_min"] = -1;
    const nlohmann::json cases[] = {
        nlohmann::json::object(),        {{"reward_config", nlohmann::json::array()}},
        {{"reward_config", {missing}}},  {{"reward_config", {Tier(1, 10), Tier(2, 5)}}},
        {{"reward_config", {inverted}}}, {{"reward_config", {negative}}},
    };
    for (const auto& json : cases) {
        EXPECT_THROW(QuizServer::RewardTiers::FromJson(json), std::runtime_error) << json.dump();
    }
}

TEST(GameConfig, ServesTheWithdrawTextsAndTheAdTimings) {
    TestServer server;
    auto client = server.LoggedIn("dev-1");
    const auto reply = client.Call("/v1/config");
    ASSERT_EQ(reply.code, 0);
    EXPECT_TRUE(reply.Data()["withdraw_config"]["description_limit_text"].is_string());
    EXPECT_TRUE(reply.Data()["withdraw_config"]["dialog_limit_text"].is_string());
    for (const char* key :
         {"public_time", "inter_time", "inter_start_level", "banner_refresh_time", "banner_start_level"}) {
        EXPECT_TRUE(reply.Data()["ad_config"][key].is_number_integer()) << key;
    }
}
