/*
 * Maps settings and reward tiers to and from JSON. Nested records go through their own from_json:
 * one that is not an object fails the whole reply, while an absent or null one keeps its defaults.
 */
#include "game/Movie/Server/ConfigRecords.hpp"

#include "game/Movie/Server/RecordJsonFields.hpp"

namespace Movie::Server {

MQ_RECORD_JSON_DEFINE(GameWithdrawConfig, description_limit_text, dialog_limit_text)
MQ_RECORD_JSON_DEFINE(GameAdConfig, public_time, inter_time, inter_start_level, banner_refresh_time,
                      banner_start_level)
MQ_RECORD_JSON_DEFINE(GameConfigResponse, withdraw_config, ad_config)
MQ_RECORD_JSON_DEFINE(RewardConfig, level, reward_max, pack_cash_min, pack_cash_max, pack_money_min,
                      pack_money_max, level_cash_percent_min, level_cash_percent_max, card_cash_percent_min,
                      card_cash_percent_max, card_money_percent_min, card_money_percent_max)
MQ_RECORD_JSON_DEFINE(RewardConfigsResponse, reward_config)

}  // namespace Movie::Server
