/*
 * Loads the reward tiers from a local game server and checks how they combine with the shipped
 * file. The fixture writes shipped tables whose values cannot be mistaken for the server's and
 * points the application's asset path at them. A test logs in, may take the network down, runs
 * Parse and compares the tiers by key with the server's own reply. Login has to come before the
 * network is cut.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Format.hpp"
#include "engine/platform/Application.hpp"
#include "game/Config/ConfigManager.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "tests/game/Movie/Server/GameServerFixture.hpp"

namespace {

using GameServerTesting::GameServerTest;
using GameServerTesting::Json;
using Movie::Server::ServerManager;

// Larger than the number of tiers the server sends, so that some shipped keys are left above the
// replaced ones; the second test asserts this.
constexpr int kShippedTiers = 7;

// The reward tiers as the game loads them at start, from the local game server on
// loopback, over a shipped file of seven tiers of its own (Level 101..107) that no
// server tier resembles.
class ConfigServerTest : public GameServerTest {
protected:
    void SetUp() override {
        GameServerTest::SetUp();
        // Read before the path is changed below, so that TearDown can put back what was there.
        previousStreamingAssets = Engine::Application::streamingAssetsPath();
        const std::filesystem::path streaming = DataDir() / "streaming";
        std::filesystem::create_directories(streaming / "Cfg");
        std::string rows;
        for (int i = 1; i <= kShippedTiers; ++i) {
            // Row 7 gets Level 107 and RewardMax 7000, so a single field is enough to tell which
            // source a tier came from.
            rows += std::string(i > 1 ? "," : "") + R"({"Level": )" + std::to_string(100 + i) +
                    R"(, "RewardMax": )" + std::to_string(1000 * i) +
                    R"(, "PackcashMin": 0.01, "PackcashMax": 0.02})";
        }
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before Parse reads it.
        std::ofstream(streaming / "Cfg" / "rewardconfig.json") << R"({"config": [)" + rows + "]}";
        std::ofstream(streaming / "Cfg" / "cardconfig.json") << R"({"config": [{"NO": 1}]})";
        Engine::Application::SetStreamingAssetsPath(streaming.string());
    }
    void TearDown() override {
        Engine::Application::SetStreamingAssetsPath(previousStreamingAssets);
        GameServerTest::TearDown();
    }
    void Parse() { Run(config.Parse()); }
    // The server's tiers as it sends them.
    Json ServerTiers() { return Services().rewardTiers.ToReply()["reward_config"]; }

    ConfigManager config;
    std::string previousStreamingAssets;
};

TEST_F(ConfigServerTest, ADownServerFallsBackToTheShippedFileWithoutAWordToThePlayer) {
    LogIn();
    TakeNetworkDown();
    // Counted after the login, whose own requests would otherwise be included.
    const int before = exchanges;
    Parse();
    EXPECT_EQ(exchanges, before + 1);  // the server was asked
    ASSERT_EQ(config.GetRewardConfigLength(), kShippedTiers);
    EXPECT_EQ(config.GetRewardConfigInfo(1)->Level, 101);
    EXPECT_EQ(config.GetRewardConfigInfo(kShippedTiers)->RewardMax, 1000 * kShippedTiers);
    EXPECT_TRUE(toasts.empty());
    EXPECT_TRUE(log.Errors().empty()) << log.All();
}

TEST_F(ConfigServerTest, TheServersTiersReplaceTheFirstKeysAndTheShippedOnesAboveThemStay) {
    LogIn();
    // Kept while the server can still be reached, since setting them again is what brings the
    // connection back after TakeNetworkDown.
    const Movie::Server::ServerSettings up = ServerManager::Settings();
    TakeNetworkDown();
    Parse();  // the shipped seven
    ServerManager::SetSettings(up);
    Parse();

    const Json served = ServerTiers();
    // At least three tiers and fewer than seven, so the loop over replaced keys and the one over
    // kept keys both have work to do.
    ASSERT_GE(served.size(), 3u);
    ASSERT_LT(served.size(), static_cast<size_t>(kShippedTiers));
    EXPECT_EQ(config.GetRewardConfigLength(), kShippedTiers);
    for (size_t i = 0; i < served.size(); ++i) {
        SCOPED_TRACE(i);
        // The reply is indexed from 0 and the manager's keys from 1, so served[0] is compared with
        // key 1.
        const std::optional<RewardConfig> tier = config.GetRewardConfigInfo(static_cast<int32_t>(i + 1));
        ASSERT_TRUE(tier);
        EXPECT_EQ(tier->Level, served[i]["level"].get<int>());
        EXPECT_EQ(tier->RewardMax, served[i]["reward_max"].get<int>());
        EXPECT_EQ(tier->PackcashMax, served[i]["pack_cash_max"].get<float>());
        EXPECT_EQ(tier->LevelCashMin, served[i]["level_cash_percent_min"].get<float>());
        EXPECT_EQ(tier->CardMoneyMax, served[i]["card_money_percent_max"].get<float>());
    }
    for (int32_t key = static_cast<int32_t>(served.size()) + 1; key <= kShippedTiers; ++key) {
        // Keys above the reply still hold the first Parse's rows, for example Level 107 at key 7.
        EXPECT_EQ(config.GetRewardConfigInfo(key)->Level, 100 + key);
    }
    EXPECT_NE(log.All().find(Engine::Format("拉取远程配置成功{0}", served.size())), std::string::npos);

    // The player's tier now comes from the server's limits.
    EXPECT_EQ(config.CurrentRewardConfig().Level, served[0]["level"].get<int>());
    EXPECT_TRUE(toasts.empty());
}

}  // namespace
