#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/Movie/Server/RecordJson.hpp"

namespace Movie::Server {

// The server's game settings ("/v1/config") and reward tiers ("/api/config").

struct GameWithdrawConfig {
    std::string description_limit_text;
    std::string dialog_limit_text;
};
MQ_RECORD_JSON_DECLARE(GameWithdrawConfig)

struct GameAdConfig {
    int32_t public_time = 0;
    int32_t inter_time = 0;
    int32_t inter_start_level = 0;
    int32_t banner_refresh_time = 0;
    int32_t banner_start_level = 0;
};
MQ_RECORD_JSON_DECLARE(GameAdConfig)

struct GameConfigResponse {
    GameWithdrawConfig withdraw_config;
    GameAdConfig ad_config;
};
MQ_RECORD_JSON_DECLARE(GameConfigResponse)

// One reward tier as the server sends it; ConfigManager copies it into its own tier
// record. reward_max is in yuan, the pack amounts in yuan and coins, the percents are
// multipliers.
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
MQ_RECORD_JSON_DECLARE(RewardConfig)

struct RewardConfigsResponse {
    std::vector<RewardConfig> reward_config;
};
MQ_RECORD_JSON_DECLARE(RewardConfigsResponse)

}  // namespace Movie::Server
