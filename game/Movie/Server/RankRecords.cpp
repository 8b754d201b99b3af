/*
 * Defines the JSON form of the leaderboard replies; RankMeInfo repeats the fields of RankInfo in
 * its own list because self_info is one flat object, with ranking beside the others.
 */
#include "game/Movie/Server/RankRecords.hpp"

#include "game/Movie/Server/RecordJsonFields.hpp"

namespace Movie::Server {

MQ_RECORD_JSON_DEFINE(RankInfo, nick_name, avatar, continuous_right_count, reward_cash)
MQ_RECORD_JSON_DEFINE(RankMeInfo, nick_name, avatar, continuous_right_count, reward_cash, ranking)
MQ_RECORD_JSON_DEFINE(RankTodayInfoResponse, rank_list, self_info)
MQ_RECORD_JSON_DEFINE(RankPopupInfoResponse, not_show, ranking, continuous_right_count, need_right_count,
                      rank_date, status)
MQ_RECORD_JSON_DEFINE(RankWithDrawResponse, withdraw_cash)

}  // namespace Movie::Server
