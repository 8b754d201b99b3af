#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

namespace Movie::Server {

// One reward tier as the server sends it ("/api/config"). Amounts in yuan and coins;
// the percent fields are plain multipliers.
struct RewardConfig {
    int32_t level = 0;
    int32_t reward_max = 0;
    float pack_cash_min = 0;
    float pack_cash_max = 0;
    float pack_money_min = 0;
    float pack_money_max = 0;
    float level_cash_percent_min = 0;
    float level_cash_percent_max = 0;
    float card_cash_percent_min = 0;
    float card_cash_percent_max = 0;
    float card_money_percent_min = 0;
    float card_money_percent_max = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RewardConfig, level, reward_max, pack_cash_min, pack_cash_max,
                                                pack_money_min, pack_money_max, level_cash_percent_min,
                                                level_cash_percent_max, card_cash_percent_min,
                                                card_cash_percent_max, card_money_percent_min,
                                                card_money_percent_max)

// The reply of "/api/config": the tiers in order, the first one for the smallest balance.
struct RewardConfigsResponse {
    std::vector<RewardConfig> reward_config;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RewardConfigsResponse, reward_config)

}  // namespace Movie::Server
