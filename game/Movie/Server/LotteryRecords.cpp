/*
 * Gives the lottery records their JSON functions; each int32_t field accepts only a JSON integer
 * within 32 bits, so 1.0 or "1" throws.
 */
#include "game/Movie/Server/LotteryRecords.hpp"

#include "game/Movie/Server/RecordJsonFields.hpp"

namespace Movie::Server {

MQ_RECORD_JSON_DEFINE(LotteryInfo, spin_count)
MQ_RECORD_JSON_DEFINE(LotteryInfoResponse, withdraw_amount_text, cash, coin, reward_type, reward)
MQ_RECORD_JSON_DEFINE(LotteryWithdrawResponse, cash)
MQ_RECORD_JSON_DEFINE(LotteryWithdrawInfoResponse, has_withdraw_reward, withdraw_amount_text,
                      withdraw_start_time, withdraw_lose_time)

}  // namespace Movie::Server
