#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace QuizServer {

// One reward tier: which amounts the game may pay while the player's cash is below
// reward_max yuan. Money multipliers and ranges are single-precision, as the client
// computes with them.
struct RewardTier {
    int level = 0;
    int reward_max = 0;                            // yuan
    float pack_cash_min = 0, pack_cash_max = 0;    // yuan
    float pack_money_min = 0, pack_money_max = 0;  // coins
    float level_cash_percent_min = 0, level_cash_percent_max = 0;
    float card_cash_percent_min = 0, card_cash_percent_max = 0;
    float card_money_percent_min = 0, card_money_percent_max = 0;

    // The largest amounts the client can draw in this tier (its random draws at their
    // maximum, computed the way the client computes them).
    std::int64_t MaxCashBaseFen() const;      // pack cash × 100
    std::int64_t MaxCoinBase() const;         // pack money
    std::int64_t MaxPassRewardFen() const;    // level multiplier × cash base
    std::int64_t MaxCardLoseCashFen() const;  // card cash multiplier × cash base
};

// The reward-tier table (server/data/reward_tiers.json), served by /api/config.
class RewardTiers {
public:
    // Throws std::runtime_error naming the file and the problem.
    static RewardTiers Load(const std::filesystem::path& file);
    static RewardTiers FromJson(const nlohmann::json& json);

    // The first tier whose reward_max × 100 is above the cash (fen); the last tier when
    // none is.
    const RewardTier& ForCash(std::int64_t cashFen) const;
    const RewardTier& Last() const { return m_tiers.back(); }
    // Pass rewards stop once the cash reaches the last tier's reward_max.
    bool PassRewardsStopped(std::int64_t cashFen) const {
        return cashFen >= static_cast<std::int64_t>(Last().reward_max) * 100;
    }
    const std::vector<RewardTier>& All() const { return m_tiers; }
    // {"reward_config": [...]}, the RewardConfigsResponse record.
    nlohmann::ordered_json ToReply() const;

private:
    std::vector<RewardTier> m_tiers;
};

}  // namespace QuizServer
