/*
 * Drives ConfigManager with table files written by the fixture and with server replies played by
 * small coroutines, and checks tier choice, amounts, fallback, merging and error reports. A test
 * that needs tables calls Parse, which steps the frame loop until the task ends and rethrows its
 * error, and then reads entries by keys that start at 1. The card table arrives on its own
 * schedule, so tests that need it step further frames. Tests about amounts skip the files and hand
 * tiers straight to SetServerRewardConfig. The player's cash selects the tier and is shared by the
 * process; the base fixture sets it to 0.
 */
#include "game/Config/ConfigManager.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/Config/ConfigError.hpp"
#include "game/Movie/Server/ConfigRecords.hpp"
#include "tests/game/Config/ConfigTestSupport.hpp"

namespace {

using Movie::Server::RewardConfigsResponse;
using ServerTier = Movie::Server::RewardConfig;

// Five shipped tiers told apart by their coin ranges (Level 1..5, PackmoneyMin 10 × level).
std::string FiveTiers() {
    std::string rows;
    for (int level = 1; level <= 5; ++level) {
        // Level 3, for example, gets RewardMax 30 and PackmoneyMin 30; the comma goes before a
        // row, so the first one has none.
        rows += std::string(level > 1 ? "," : "") + R"({"Level": )" + std::to_string(level) +
                R"(, "RewardMax": )" + std::to_string(level * 10) +
                R"(, "PackcashMin": 0.1, "PackcashMax": 0.2,)" + R"( "PackmoneyMin": )" +
                std::to_string(level * 10) + R"(, "PackmoneyMax": 100})";
    }
    return R"({"config": [)" + rows + "]}";
}

// Minimum and maximum are equal in each range, so a random draw has a single possible result and
// amounts can be compared exactly. The multipliers 1, 0.5 and 2 differ from one another, so using
// the wrong one changes the amount.
ServerTier Tier(int32_t level, int32_t rewardMax, float packCash = 0.3f) {
    ServerTier t;
    t.level = level;
    t.reward_max = rewardMax;
    t.pack_cash_min = t.pack_cash_max = packCash;
    t.pack_money_min = t.pack_money_max = 50;
    t.level_cash_percent_min = t.level_cash_percent_max = 1;
    t.card_cash_percent_min = t.card_cash_percent_max = 0.5f;
    t.card_money_percent_min = t.card_money_percent_max = 2;
    return t;
}

class ConfigManagerTest : public ConfigTests::ConfigTest {
protected:
    void SetUp() override {
        ConfigTest::SetUp();
        WriteTable("cardconfig", R"({"config": [{"NO": 1, "Rewardtype": 1, "RewardNum": 1000},
                                              {"NO": 2, "Rewardtype": 2, "RewardNum": 1}]})");
        WriteTable("rewardconfig", FiveTiers());
    }
    void Parse() {
        Engine::Task<> parse = config.Parse();
        Await(parse);
    }
    // The server answers with these tiers.
    void ServeTiers(std::vector<ServerTier> tiers) {
        // The tiers live in the lambda, not in the coroutine's frame, so the stored call has to
        // outlive the task it returns. It can be called again and gives the same reply.
        config.SetRemoteRewardConfigCall([tiers]() -> Engine::Task<std::optional<RewardConfigsResponse>> {
            co_return RewardConfigsResponse{tiers};
        });
    }

    ConfigManager config;
};

TEST_F(ConfigManagerTest, TheCurrentTierIsTheFirstWhoseLimitIsAboveThePlayersCash) {
    config.SetServerRewardConfig({Tier(1, 1), Tier(2, 10), Tier(3, 100)});
    // Limits are in yuan and cash is in fen, so 1, 10 and 100 become 100, 1000 and 10000. A limit
    // must be strictly above the cash: 99 is still tier 1, while 100 is tier 2. From 10000 on no
    // limit is above, and the last tier stays in force, even near the top of int32_t.
    const std::pair<int32_t, int32_t> cases[] = {{0, 1},    {99, 1},   {100, 2},   {999, 2},
                                                 {1000, 3}, {9999, 3}, {10000, 3}, {2000000000, 3}};
    for (auto [cash, level] : cases) {
        Movie::Data::PlayerData::Instance().Cash().SetValue(cash);
        EXPECT_EQ(config.CurrentRewardConfig().Level, level) << cash << " fen";
    }
}

TEST_F(ConfigManagerTest, FixedRangesPayExactAmounts) {
    config.SetServerRewardConfig({Tier(1, 10)});
    EXPECT_EQ(config.CashRandomBase(), 30);  // 0.3 yuan × 100
    EXPECT_EQ(config.CoinRandomBase(), 50);
    EXPECT_EQ(config.GetLevelPassReward(), 30);     // 1 × 30 fen: a right answer pays 30 fen
    EXPECT_EQ(config.GetCardLoseCashReward(), 15);  // 0.5 × 30
    EXPECT_EQ(config.GetCardLoseCoinReward(), 15);  // the card cash multiplier, not the coin one (2)

    // Truncated in single precision: 0.53 yuan is 52.999996 fen.
    config.SetServerRewardConfig({Tier(1, 10, 0.53f)});
    // Rounding to the nearest fen would give 53 here, so this value tells truncation from
    // rounding, which the 0.3 yuan above cannot.
    EXPECT_EQ(config.CashRandomBase(), 52);
}

TEST_F(ConfigManagerTest, DrawsSpreadOverTheirWholeRangeAndNeverLeaveIt) {
    ServerTier tier = Tier(1, 10);
    tier.pack_cash_min = 0.3f;
    tier.pack_cash_max = 0.8f;
    config.SetServerRewardConfig({tier});
    // A fixed seed makes the run repeatable. With about 50 possible amounts and 2000 draws, each
    // has some 40 chances, so both ends of the range should turn up.
    config.SeedRandom(7);
    // Both starting values lie outside the possible amounts, so the first draw replaces them.
    int lowest = 1000;
    int highest = 0;
    for (int i = 0; i < 2000; ++i) {
        const int32_t base = config.CashRandomBase();
        lowest = std::min(lowest, base);
        highest = std::max(highest, base);
    }
    EXPECT_GE(lowest, 29);  // 0.3 yuan truncates to 29 or 30 fen
    EXPECT_LE(lowest, 31);
    EXPECT_LE(highest, 80);
    EXPECT_GE(highest, 79);
}

TEST_F(ConfigManagerTest, WithoutTheServerTheTiersComeFromTheShippedFile) {
    // Replies the game server never sends; its own answers and its absence are tried in
    // ConfigServerTest.
    const std::function<Engine::Task<std::optional<RewardConfigsResponse>>()> failures[] = {
        []() -> Engine::Task<std::optional<RewardConfigsResponse>> { co_return std::nullopt; },
        []() -> Engine::Task<std::optional<RewardConfigsResponse>> {
            // The co_return below is not reached, but it makes the lambda a coroutine. The
            // exception is therefore kept in the task and surfaces when it is awaited, not when
            // the call is made.
            throw std::runtime_error("connection refused");
            co_return std::nullopt;
        },
        []() -> Engine::Task<std::optional<RewardConfigsResponse>> {
            co_return RewardConfigsResponse{};  // no tiers
        },
        []() -> Engine::Task<std::optional<RewardConfigsResponse>> {
            ServerTier inverted = Tier(1, 10);
            inverted.pack_cash_min = 0.9f;  // above its max
            co_return RewardConfigsResponse{{inverted}};
        },
    };
    for (size_t i = 0; i < std::size(failures); ++i) {
        SCOPED_TRACE(i);
        // A new manager per failure, so the five tiers found below cannot be left over from the
        // round before.
        ConfigManager fresh;
        fresh.SetRemoteRewardConfigCall(failures[i]);
        Engine::Task<> parse = fresh.Parse();
        ASSERT_NO_THROW(Await(parse));
        // Five can only be the shipped file, since the replies above carry one tier at most.
        ASSERT_EQ(fresh.GetRewardConfigLength(), 5);
        EXPECT_EQ(fresh.GetRewardConfigInfo(1)->RewardMax, 10);
        EXPECT_EQ(fresh.GetRewardConfigInfo(5)->PackmoneyMin, 50.0f);
    }
    EXPECT_TRUE(Logged(Engine::LogType::Warning, "connection refused"));
    EXPECT_TRUE(Logged(Engine::LogType::Warning, "======= 配置Parse完成"));
}

TEST_F(ConfigManagerTest, AServerReplyReplacesKeysOneToThreeAndKeepsTheRest) {
    Parse();
    ASSERT_EQ(config.GetRewardConfigLength(), 5);
    // Levels 11 to 13 differ from the keys they should land on, which shows that the key is the
    // position in the reply and not the Level: key 1 holds Level 11.
    ServeTiers({Tier(11, 1), Tier(12, 2), Tier(13, 3)});
    Parse();
    EXPECT_EQ(config.GetRewardConfigLength(), 5);
    for (int32_t key = 1; key <= 3; ++key) {
        const std::optional<RewardConfig> tier = config.GetRewardConfigInfo(key);
        ASSERT_TRUE(tier);
        EXPECT_EQ(tier->Level, 10 + key);
        // The reply's snake_case fields are copied to differently named ones, and the values pass
        // through unscaled, so exact float comparison works.
        EXPECT_EQ(tier->PackcashMax, 0.3f);
        EXPECT_EQ(tier->LevelCashMin, 1.0f);
        EXPECT_EQ(tier->CardCashMax, 0.5f);
        EXPECT_EQ(tier->CardMoneyMin, 2.0f);
    }
    EXPECT_EQ(config.GetRewardConfigInfo(4)->Level, 4);
    EXPECT_EQ(config.GetRewardConfigInfo(5)->Level, 5);
    EXPECT_FALSE(config.GetRewardConfigInfo(6));
    EXPECT_TRUE(Logged(Engine::LogType::Log, "拉取远程配置成功3"));
}

TEST_F(ConfigManagerTest, TheCardTableIsKeptByPositionInItsList) {
    Parse();
    // Parse can end before the cards are in. The loop stops as soon as they arrive, and after 30
    // frames the assertion below reports their absence.
    for (int i = 0; i < 30 && config.GetCardConfigLength() == 0; ++i) {
        Engine::FrameLoop::Instance().Step(1.0 / 60.0);
    }
    ASSERT_EQ(config.GetCardConfigLength(), 2);
    EXPECT_EQ(config.GetCardConfigInfo(1)->RewardNum, 1000);
    EXPECT_EQ(config.GetCardConfigInfo(2)->Rewardtype, 2);
    EXPECT_EQ(config.GetCardConfigInfo(2)->TargetIcon, "");  // absent fields keep their initial value
    // Keys run from 1 to the length; the positions on either side give an empty optional.
    EXPECT_FALSE(config.GetCardConfigInfo(0));
    EXPECT_FALSE(config.GetCardConfigInfo(3));
}

TEST_F(ConfigManagerTest, AMalformedRewardTableFailsParseWithItsNameAndChangesNothing) {
    // A good table is loaded first, so that there is something for the broken ones to leave
    // untouched.
    Parse();
    // Table text, then a fragment the error must contain. Rows are counted from 1, so the bare 5
    // in second place is "row 2".
    const std::pair<const char*, const char*> broken[] = {
        {"{\"config\": [", "not JSON"},
        {"[1, 2]", "list \"config\""},
        {R"({"rows": []})", "list \"config\""},
        {R"({"config": []})", "no tiers"},
        {R"({"config": [{"Level": 1, "RewardMax": "ten"}]})", "row 1"},
        {R"({"config": [{"Level": 1}, 5]})", "row 2"},
        {R"({"config": [{"Level": 2, "LevelCashMin": 1.5, "LevelCashMax": 1.0}]})", "LevelCash"},
        {R"({"config": [{"Level": 2, "PackcashMin": -1}]})", "Packcash"},
        {"", "empty"},
    };
    for (auto [text, problem] : broken) {
        SCOPED_TRACE(text);
        WriteTable("rewardconfig", text);
        Engine::Task<> parse = config.Parse();
        try {
            Await(parse);
            // Not fatal, so the remaining tables are still tried. An exception of another type is
            // not caught here and fails the test.
            ADD_FAILURE() << "Parse accepted the table";
        } catch (const ConfigError& e) {
            EXPECT_NE(std::string(e.what()).find("rewardconfig"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(problem), std::string::npos) << e.what();
        }
        // Still the five tiers of the first Parse: a table taken over in part would change the
        // count or the first Level.
        ASSERT_EQ(config.GetRewardConfigLength(), 5);
        EXPECT_EQ(config.GetRewardConfigInfo(1)->Level, 1);
    }
    // A file that is not there is reported by the same error type as one that cannot be read as a
    // table.
    std::filesystem::remove(streamingAssets / "Cfg" / "rewardconfig.json");
    Engine::Task<> parse = config.Parse();
    EXPECT_THROW(Await(parse), ConfigError);
}

TEST_F(ConfigManagerTest, ABrokenCardTableIsLoggedAndLeavesTheCardsAsTheyWere) {
    Parse();
    for (int i = 0; i < 30 && config.GetCardConfigLength() == 0; ++i) {
        Engine::FrameLoop::Instance().Step(1.0 / 60.0);
    }
    ASSERT_EQ(config.GetCardConfigLength(), 2);
    WriteTable("cardconfig", R"({"config": [{"NO": "one"}]})");
    ASSERT_NO_THROW(Parse());
    // Parse succeeds in spite of the bad card row, so the logged error is the only sign that the
    // card load has finished.
    for (int i = 0; i < 30 && !Logged(Engine::LogType::Error, "cardconfig"); ++i) {
        Engine::FrameLoop::Instance().Step(1.0 / 60.0);
    }
    EXPECT_TRUE(Logged(Engine::LogType::Error, "The card table was not loaded"));
    EXPECT_EQ(config.GetCardConfigLength(), 2);
    EXPECT_EQ(config.GetCardConfigInfo(1)->NO, 1);
}

TEST_F(ConfigManagerTest, AManagerGoneWhileItsTablesLoadLetsTheLoadsEndQuietly) {
    // Declared outside the block so that the task outlives the manager that started it.
    Engine::Task<> parse;
    {
        ConfigManager shortLived;
        // No frame is stepped before the manager is destroyed, so its loads are still under way
        // and come to an end in the loop below.
        parse = shortLived.Parse();
    }
    for (int i = 0; i < 30; ++i) {
        Engine::FrameLoop::Instance().Step(1.0 / 60.0);
    }
    // Canceled is a state apart from failed: the task ends without an error for anyone to handle.
    EXPECT_TRUE(parse.IsCanceled());
    EXPECT_FALSE(Logged(Engine::LogType::Error, ""));
    EXPECT_FALSE(Logged(Engine::LogType::Exception, ""));
}

TEST_F(ConfigManagerTest, WithoutTiersAnAmountIsAnErrorNotAGuess) {
    // Parse has not run, so there are no tiers at all; a default amount would hide that from the
    // caller.
    EXPECT_THROW(config.CurrentRewardConfig(), ConfigError);
    EXPECT_THROW(config.GetLevelPassReward(), ConfigError);
    EXPECT_THROW(config.SetServerRewardConfig({}), ConfigError);
    EXPECT_EQ(config.GetRewardConfigLength(), 0);
}

}  // namespace
