#pragma once

#include <cstdint>
#include <string>

#include "game/Movie/Server/RecordJson.hpp"

namespace Movie::Server {

// Replies of the lottery wheel and its withdraw chance.

struct LotteryInfo {
    int32_t spin_count = 0;
};
MQ_RECORD_JSON_DECLARE(LotteryInfo)

struct LotteryInfoResponse {
    std::string withdraw_amount_text;
    int32_t cash = 0;
    int32_t coin = 0;
    int32_t reward_type = 0;
    int32_t reward = 0;
};
MQ_RECORD_JSON_DECLARE(LotteryInfoResponse)

struct LotteryWithdrawResponse {
    int32_t cash = 0;  // the new balance
};
MQ_RECORD_JSON_DECLARE(LotteryWithdrawResponse)

struct LotteryWithdrawInfoResponse {
    int32_t has_withdraw_reward = 0;
    std::string withdraw_amount_text;
    int32_t withdraw_start_time = 0;  // Unix seconds
    int32_t withdraw_lose_time = 0;   // Unix seconds
};
MQ_RECORD_JSON_DECLARE(LotteryWithdrawInfoResponse)

}  // namespace Movie::Server
