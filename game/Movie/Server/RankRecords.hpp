#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/Movie/Server/RecordJson.hpp"

namespace Movie::Server {

// Replies of the daily leaderboard and its prize popup.

struct RankInfo {
    std::string nick_name;
    std::string avatar;
    int32_t continuous_right_count = 0;
    int32_t reward_cash = 0;  // fen
};
MQ_RECORD_JSON_DECLARE(RankInfo)

// The player's own row: a RankInfo with its place (0: not on the board).
struct RankMeInfo {
    std::string nick_name;
    std::string avatar;
    int32_t continuous_right_count = 0;
    int32_t reward_cash = 0;  // fen
    int32_t ranking = 0;
};
MQ_RECORD_JSON_DECLARE(RankMeInfo)

struct RankTodayInfoResponse {
    std::vector<RankInfo> rank_list;
    RankMeInfo self_info;
};
MQ_RECORD_JSON_DECLARE(RankTodayInfoResponse)

struct RankPopupInfoResponse {
    int32_t not_show = 0;
    int32_t ranking = 0;
    int32_t continuous_right_count = 0;
    int32_t need_right_count = 0;
    std::string rank_date;
    int32_t status = 0;
};
MQ_RECORD_JSON_DECLARE(RankPopupInfoResponse)

struct RankWithDrawResponse {
    int32_t withdraw_cash = 0;  // fen
};
MQ_RECORD_JSON_DECLARE(RankWithDrawResponse)

}  // namespace Movie::Server
