#pragma once

#include <cstdint>
#include <string>

#include "game/Movie/Server/RecordJson.hpp"

namespace Movie::Server {

// The request records of the game server's endpoints, written by field name in
// declaration order. Amounts are in fen.

struct EmptyRequest {};
MQ_RECORD_JSON_DECLARE(EmptyRequest)

struct LoginRequest {
    std::string device_id;
};
MQ_RECORD_JSON_DECLARE(LoginRequest)

struct UserInfoRequest {
    std::string android_id;
};
MQ_RECORD_JSON_DECLARE(UserInfoRequest)

struct AnswerResultRequest {
    int32_t result = 0;  // 1 passed, 2 failed
};
MQ_RECORD_JSON_DECLARE(AnswerResultRequest)

struct RewardSubmitRequest {
    int32_t reward_type = 0;  // RewardType
    int32_t reward = 0;
    int32_t source = 0;  // where the reward comes from
};
MQ_RECORD_JSON_DECLARE(RewardSubmitRequest)

struct RvResultRequest {
    int32_t type = 0;  // kind of rewarded video watched
};
MQ_RECORD_JSON_DECLARE(RvResultRequest)

struct WithDrawRequest {
    int32_t sku_id = 0;
    std::string android_id;
};
MQ_RECORD_JSON_DECLARE(WithDrawRequest)

struct ScratchCardCompleteRequest {
    int32_t id = 0;  // card id
};
MQ_RECORD_JSON_DECLARE(ScratchCardCompleteRequest)

struct ChallengeDrawRewardRequest {
    int32_t id = 0;  // challenge item id
};
MQ_RECORD_JSON_DECLARE(ChallengeDrawRewardRequest)

struct RankWithDrawRequest {
    std::string android_id;
};
MQ_RECORD_JSON_DECLARE(RankWithDrawRequest)

struct BindRequest {
    std::string auth_code;  // the WeChat authorisation code
};
MQ_RECORD_JSON_DECLARE(BindRequest)

// Declared for the server's older endpoints; no call sends them.
struct RewardRequest {
    float reward = 0;
    int32_t source = 0;
};
MQ_RECORD_JSON_DECLARE(RewardRequest)

struct LimitRequest {
    int32_t id = 0;
};
MQ_RECORD_JSON_DECLARE(LimitRequest)

struct BindAccountRequest {
    std::string code;
};
MQ_RECORD_JSON_DECLARE(BindAccountRequest)

struct UmengDeviceTokenRequest {
    std::string umeng_device_token;
};
MQ_RECORD_JSON_DECLARE(UmengDeviceTokenRequest)

}  // namespace Movie::Server
