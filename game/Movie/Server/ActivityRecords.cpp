/*
 * Defines the JSON reading and writing of the activity records from one field list each, so a
 * member missing from its list is neither written nor read and keeps its default without an error.
 */
#include "game/Movie/Server/ActivityRecords.hpp"

#include "game/Movie/Server/RecordJsonFields.hpp"

namespace Movie::Server {

MQ_RECORD_JSON_DEFINE(ScratchCardInfo, is_first, is_free, id, image_url)
MQ_RECORD_JSON_DEFINE(ScratchCardInfoResponse, items)
MQ_RECORD_JSON_DEFINE(ChallengeInfoResponse, status)
MQ_RECORD_JSON_DEFINE(ChallengeItemInfo, id, need_quiz_count, reward_type, reward, status)
MQ_RECORD_JSON_DEFINE(ChallengeListResponce, items)
MQ_RECORD_JSON_DEFINE(ChallengeDrawRewardResonance, cash, reward_type, reward, items)
MQ_RECORD_JSON_DEFINE(ClockInInfoResponse, clock_in_day, today_rv_count, need_rv_count)

}  // namespace Movie::Server
