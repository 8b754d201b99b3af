/*
 * Writes the request records as JSON objects whose keys are the member names in list order. Listed
 * fields are written even when they are still 0 or empty, since nothing is skipped when writing.
 * The same lists define the reading side.
 */
#include "game/Movie/Server/RequestRecords.hpp"

#include "game/Movie/Server/RecordJsonFields.hpp"

namespace Movie::Server {

MQ_RECORD_JSON_DEFINE_EMPTY(EmptyRequest)
MQ_RECORD_JSON_DEFINE(LoginRequest, device_id)
MQ_RECORD_JSON_DEFINE(UserInfoRequest, android_id)
MQ_RECORD_JSON_DEFINE(AnswerResultRequest, result)
MQ_RECORD_JSON_DEFINE(RewardSubmitRequest, reward_type, reward, source)
MQ_RECORD_JSON_DEFINE(RvResultRequest, type)
MQ_RECORD_JSON_DEFINE(WithDrawRequest, sku_id, android_id)
MQ_RECORD_JSON_DEFINE(ScratchCardCompleteRequest, id)
MQ_RECORD_JSON_DEFINE(ChallengeDrawRewardRequest, id)
MQ_RECORD_JSON_DEFINE(RankWithDrawRequest, android_id)
MQ_RECORD_JSON_DEFINE(BindRequest, auth_code)
MQ_RECORD_JSON_DEFINE(RewardRequest, reward, source)
MQ_RECORD_JSON_DEFINE(LimitRequest, id)
MQ_RECORD_JSON_DEFINE(BindAccountRequest, code)
MQ_RECORD_JSON_DEFINE(UmengDeviceTokenRequest, umeng_device_token)

}  // namespace Movie::Server
