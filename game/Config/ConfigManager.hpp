#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "engine/task/Cancellation.hpp"
#include "engine/task/Task.hpp"
#include "game/Config/CardConfig.hpp"
#include "game/Config/RewardConfig.hpp"
#include "game/OrlinFramework/CSharpSingleton.hpp"

namespace Movie::Server {
struct RewardConfigsResponse;
}

// The game's tuning tables in memory — the scratch cards and the reward tiers — and the
// random cash and coin amounts the reward screens pay. Rows are kept by their 1-based
// position in their list. The tiers come from the server when it answers, else from the
// shipped file. Main thread only.
class ConfigManager : public OrlinFramework::CSharpSingleton<ConfigManager> {
public:
    // The server's tier list ("/api/config"); none (or a failure) when it did not answer.
    using RemoteRewardConfigCall =
        std::function<Engine::Task<std::optional<Movie::Server::RewardConfigsResponse>>()>;

    ConfigManager();
    ~ConfigManager();
    ConfigManager(const ConfigManager&) = delete;
    ConfigManager& operator=(const ConfigManager&) = delete;

    // Loads both tables: starts the card table without waiting for it, then the tiers.
    // Fails when neither the server nor the shipped file gives usable tiers; a broken
    // card table is logged and leaves the cards as they were.
    Engine::Task<> Parse();
    // For tests of replies the game server never sends: Parse asks this call instead of
    // ServerManager::RemoteRewardConfig() ("/api/config"). An empty call restores that.
    void SetRemoteRewardConfigCall(RemoteRewardConfigCall call);

    // Stores tier i of the server's list under key i + 1; keys above the list stay.
    // An empty list or a malformed tier throws ConfigError and changes nothing.
    void SetServerRewardConfig(const std::vector<Movie::Server::RewardConfig>& tiers);

    std::optional<CardConfig> GetCardConfigInfo(int32_t id) const;
    int32_t GetCardConfigLength() const { return static_cast<int32_t>(cardConfigDic.size()); }
    std::optional<RewardConfig> GetRewardConfigInfo(int32_t id) const;
    int32_t GetRewardConfigLength() const { return static_cast<int32_t>(rewardConfigDic.size()); }

    // The tier for the player's cash now (PlayerData's Cash, fen). Throws ConfigError
    // while no tier is loaded.
    const RewardConfig& CurrentRewardConfig() const;
    // The first tier by key whose RewardMax × 100 is above `cash` fen, else the last one.
    const RewardConfig& GetRewardConfigForCash(int64_t cash) const;

    // Draws of the current tier, each uniform over its range with both ends included;
    // products are truncated.
    int32_t CashRandomBase();         // fen: Packcash × 100
    int32_t CoinRandomBase();         // coins: Packmoney
    int32_t GetLevelPassReward();     // fen: LevelCash × a fresh cash base
    int32_t GetCardLoseCashReward();  // fen: CardCash × a fresh cash base
    // Computed like the cash consolation (CardCash × cash base): the coin multipliers of
    // the tier are not read. The server bounds both consolations the same way.
    int32_t GetCardLoseCoinReward();

    // For tests: makes the draws repeatable.
    void SeedRandom(uint32_t seed) { m_random.seed(seed); }
    // Forgets every row (a fresh start).
    void Clear();

private:
    Engine::Task<> CardConfigParse();
    Engine::Task<> RewardConfigParse();
    Engine::Task<bool> TryRemoteRewardConfig();
    float RandomRange(float min, float max);

    std::map<int32_t, CardConfig> cardConfigDic;
    std::map<int32_t, RewardConfig> rewardConfigDic;
    RemoteRewardConfigCall m_remoteRewardConfig;
    std::mt19937 m_random;
    // Cancelled by the destructor: a load still running then ends without touching the tables.
    Engine::CancellationTokenSource m_lifetime;
};
