/*
 * Loads the card and reward tables, keeps them in two maps keyed from 1, and draws random payouts
 * from the tier that fits the player's cash. Parse starts the card load on its own and waits for
 * the tiers, which come from the server or, failing that, from the shipped file. Rows are read and
 * checked in a separate list before they are stored, so a failed load leaves the maps as they
 * were. The loads take a token from m_lifetime before they first wait and check it before touching
 * members again.
 */
#include "game/Config/ConfigManager.hpp"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "game/Config/ConfigClass.hpp"
#include "game/Config/ConfigError.hpp"
#include "game/Config/LoadConfig.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/Server/ConfigRecords.hpp"
#include "game/Movie/Server/ServerManager.hpp"

namespace {

constexpr const char* kCardTable = "cardconfig";
constexpr const char* kRewardTable = "rewardconfig";

// Row i of a list goes under key i + 1, over whatever that key held.
template <class T>
void StoreRows(std::map<int32_t, T>& table, std::vector<T> rows) {
    // Keys beyond the new list survive: storing 3 rows over a table of 5 replaces keys 1 to 3 and
    // keeps 4 and 5.
    for (size_t i = 0; i < rows.size(); ++i) {
        table[static_cast<int32_t>(i + 1)] = std::move(rows[i]);
    }
}

template <class T>
void LogTable(const char* name, const std::map<int32_t, T>& table) {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& [key, row] : table) {
        rows.push_back({{"key", key}, {"row", row}});
    }
    Engine::Log::Info(std::string(name) + " " + rows.dump());
}

// Returns a copy, so the caller's row is unaffected by a later load or Clear.
template <class T>
std::optional<T> Find(const std::map<int32_t, T>& table, int32_t id) {
    const auto it = table.find(id);
    return it == table.end() ? std::nullopt : std::optional<T>(it->second);
}

// The rows of a shipped table file; an empty file is as unusable as a broken one.
template <class T>
Engine::Task<std::vector<T>> ReadShippedTable(const char* name) {
    Engine::Task<std::optional<std::string>> load = LoadConfig::Instance().LoadJsonFromFile(name);
    std::optional<std::string> text = co_await load;
    if (!text) {
        throw ConfigError(std::string("Cfg/") + name + ".json is empty");
    }
    co_return ConfigClass<T>::Parse(*text, std::string("Cfg/") + name + ".json").config;
}

}  // namespace

ConfigManager::ConfigManager() : m_random(std::random_device{}()) {}

ConfigManager::~ConfigManager() {
    // Cancelling only marks the tokens; a load that is still waiting sees the mark when it resumes
    // and leaves without using this object.
    m_lifetime.Cancel();
}

void ConfigManager::SetRemoteRewardConfigCall(RemoteRewardConfigCall call) {
    m_remoteRewardConfig = std::move(call);
}

Engine::Task<> ConfigManager::Parse() {
    // Not awaited, so Parse can finish before the cards are there, and a card failure does not
    // reach its caller.
    CardConfigParse().Forget();
    co_await RewardConfigParse();
}

Engine::Task<> ConfigManager::CardConfigParse() {
    // Taken before the first wait, because after it this object may be gone and m_lifetime with
    // it.
    const Engine::CancellationToken alive = m_lifetime.Token();
    std::vector<CardConfig> rows;
    try {
        rows = co_await ReadShippedTable<CardConfig>(kCardTable);
    } catch (const std::exception& e) {
        if (!alive.IsCancellationRequested()) {
            Engine::Log::Error(std::string("The card table was not loaded: ") + e.what());
        }
        co_return;
    }
    // Must come before cardConfigDic is touched; the exception ends the load if the manager was
    // destroyed meanwhile.
    alive.ThrowIfCancellationRequested();
    StoreRows(cardConfigDic, std::move(rows));
    LogTable("cardConfigDic", cardConfigDic);
}

Engine::Task<> ConfigManager::RewardConfigParse() {
    const Engine::CancellationToken alive = m_lifetime.Token();
    // On true the server's tiers are already in rewardConfigDic, so the file is not read.
    const bool served = co_await TryRemoteRewardConfig();
    alive.ThrowIfCancellationRequested();
    if (!served) {
        std::vector<RewardConfig> rows = co_await ReadShippedTable<RewardConfig>(kRewardTable);
        alive.ThrowIfCancellationRequested();
        // StoreRows does nothing with an empty list, so without this check the load would pass as
        // a success with no new tiers.
        if (rows.empty()) {
            throw ConfigError("Cfg/rewardconfig.json lists no tiers");
        }
        // Every row is checked before the first is stored, so one bad tier cannot leave a mix of
        // old and new rows.
        for (const RewardConfig& row : rows) {
            row.Validate("Cfg/rewardconfig.json");
        }
        StoreRows(rewardConfigDic, std::move(rows));
    }
    LogTable("rewardConfigDic", rewardConfigDic);
    Engine::Log::Warning("======= 配置Parse完成");
}

// True when the server's tiers were stored. Any failure (an error, no reply, unusable
// tiers) only means the shipped file is used; the player hears nothing of it.
Engine::Task<bool> ConfigManager::TryRemoteRewardConfig() {
    const Engine::CancellationToken alive = m_lifetime.Token();
    std::optional<Movie::Server::RewardConfigsResponse> reply;
    try {
        // A named task: GCC 12 destroys some temporaries of an await expression twice.
        Engine::Task<std::optional<Movie::Server::RewardConfigsResponse>> call =
            m_remoteRewardConfig ? m_remoteRewardConfig()
                                 : Movie::Server::ServerManager::RemoteRewardConfig();
        reply = co_await call;
    } catch (const std::exception& e) {
        if (!alive.IsCancellationRequested()) {
            Engine::Log::Warning(std::string("The server's reward tiers are not available: ") + e.what());
        }
        // Also reached after cancellation; RewardConfigParse checks its own token next and stops
        // there.
        co_return false;
    }
    alive.ThrowIfCancellationRequested();
    if (!reply) {
        co_return false;
    }
    Engine::Log::Info(Engine::Format("拉取远程配置成功{0}", reply->reward_config.size()));
    try {
        SetServerRewardConfig(reply->reward_config);
    } catch (const ConfigError& e) {
        Engine::Log::Warning(e.what());
        co_return false;
    }
    co_return true;
}

void ConfigManager::SetServerRewardConfig(const std::vector<Movie::Server::RewardConfig>& tiers) {
    if (tiers.empty()) {
        throw ConfigError("The server's reward tiers are empty");
    }
    // Tiers are converted and checked in this list first; a throw on a later tier then leaves
    // rewardConfigDic untouched.
    std::vector<RewardConfig> copies;
    for (const Movie::Server::RewardConfig& tier : tiers) {
        copies.push_back(RewardConfig::FromServer(tier));
        copies.back().Validate("The server's reward tiers");
    }
    StoreRows(rewardConfigDic, std::move(copies));
}

std::optional<CardConfig> ConfigManager::GetCardConfigInfo(int32_t id) const {
    return Find(cardConfigDic, id);
}

std::optional<RewardConfig> ConfigManager::GetRewardConfigInfo(int32_t id) const {
    return Find(rewardConfigDic, id);
}

const RewardConfig& ConfigManager::CurrentRewardConfig() const {
    return GetRewardConfigForCash(Movie::Data::PlayerData::Instance().Cash().Value());
}

// The returned reference points into rewardConfigDic: Clear invalidates it, and a later load can
// overwrite the row behind it.
const RewardConfig& ConfigManager::GetRewardConfigForCash(int64_t cash) const {
    if (rewardConfigDic.empty()) {
        throw ConfigError("No reward tiers are loaded");
    }
    for (const auto& [key, tier] : rewardConfigDic) {
        // RewardMax is in yuan and cash in fen, and the limit is exclusive: with RewardMax 10, 999
        // fen is inside the tier and 1000 fen moves on to the next. The product is computed in 64
        // bits. The first match wins, so the rows need to be listed by rising RewardMax.
        if (int64_t{tier.RewardMax} * 100 > cash) {
            return tier;
        }
    }
    return rewardConfigDic.rbegin()->second;
}

// Needs min <= max, which std::clamp requires.
float ConfigManager::RandomRange(float min, float max) {
    // 24 random bits over [0, 1] with both ends reachable, then clamped against rounding.
    const float unit = static_cast<float>(m_random() >> 8) / static_cast<float>((1u << 24) - 1);
    return std::clamp(min + (max - min) * unit, min, max);
}

int32_t ConfigManager::CashRandomBase() {
    const RewardConfig& tier = CurrentRewardConfig();
    // Yuan to fen, cut off and not rounded: a draw of 0.375 gives 37.5 and so 37 fen.
    return static_cast<int32_t>(RandomRange(tier.PackcashMin, tier.PackcashMax) * 100.0f);
}

int32_t ConfigManager::CoinRandomBase() {
    const RewardConfig& tier = CurrentRewardConfig();
    return static_cast<int32_t>(RandomRange(tier.PackmoneyMin, tier.PackmoneyMax));
}

int32_t ConfigManager::GetLevelPassReward() {
    const RewardConfig& tier = CurrentRewardConfig();
    // The multiplier is drawn before the cash base, so swapping the two changes the results for a
    // given seed. A multiplier of 0.5 on a base of 37 fen gives 18.5, cut to 18.
    const float multiplier = RandomRange(tier.LevelCashMin, tier.LevelCashMax);
    return static_cast<int32_t>(multiplier * static_cast<float>(CashRandomBase()));
}

int32_t ConfigManager::GetCardLoseCashReward() {
    const RewardConfig& tier = CurrentRewardConfig();
    // Same two draws as GetLevelPassReward, with the tier's CardCash range as the multiplier.
    const float multiplier = RandomRange(tier.CardCashMin, tier.CardCashMax);
    return static_cast<int32_t>(multiplier * static_cast<float>(CashRandomBase()));
}

int32_t ConfigManager::GetCardLoseCoinReward() {
    return GetCardLoseCashReward();
}

// Leaves the random state and the remote call alone and does not stop a running load, which can
// fill the tables again afterwards.
void ConfigManager::Clear() {
    cardConfigDic.clear();
    rewardConfigDic.clear();
}
