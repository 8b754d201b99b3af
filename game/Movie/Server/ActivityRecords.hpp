/*
 * Holds activity replies as plain data that from_json fills and to_json writes. Each member name
 * is also the JSON key, so renaming a member changes what is read. The defaults matter: an absent
 * or null field keeps them, which leaves a 0, an empty text or an empty list.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/Movie/Server/RecordJson.hpp"

namespace Movie::Server {

// Replies of the scratch cards, the answer challenges and the daily clock-in.

struct ScratchCardInfo {
    int32_t is_first = 0;
    int32_t is_free = 0;
    int32_t id = 0;
    std::string image_url;
};
MQ_RECORD_JSON_DECLARE(ScratchCardInfo)

struct ScratchCardInfoResponse {
    std::vector<ScratchCardInfo> items;
};
MQ_RECORD_JSON_DECLARE(ScratchCardInfoResponse)

struct ChallengeInfoResponse {
    int32_t status = 0;  // 1: a challenge reward can be claimed
};
MQ_RECORD_JSON_DECLARE(ChallengeInfoResponse)

struct ChallengeItemInfo {
    int32_t id = 0;
    int32_t need_quiz_count = 0;
    int32_t reward_type = 0;
    int32_t reward = 0;
    int32_t status = 0;
};
MQ_RECORD_JSON_DECLARE(ChallengeItemInfo)

struct ChallengeListResponce {
    // Items are read into a temporary list first, so one bad item throws and leaves this list as
    // it was.
    std::vector<ChallengeItemInfo> items;
};
MQ_RECORD_JSON_DECLARE(ChallengeListResponce)

struct ChallengeDrawRewardResonance {
    int32_t cash = 0;
    int32_t reward_type = 0;
    int32_t reward = 0;
    std::vector<ChallengeItemInfo> items;
};
MQ_RECORD_JSON_DECLARE(ChallengeDrawRewardResonance)

struct ClockInInfoResponse {
    int32_t clock_in_day = 0;
    int32_t today_rv_count = 0;
    int32_t need_rv_count = 0;
};
MQ_RECORD_JSON_DECLARE(ClockInInfoResponse)

}  // namespace Movie::Server
