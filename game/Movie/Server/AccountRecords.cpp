/*
 * Defines the JSON mapping of the account replies and of UserInfo. Each list names the mapped
 * members, so a new member must be added here too.
 */
#include "game/Movie/Server/AccountRecords.hpp"

#include "game/Movie/Server/RecordJsonFields.hpp"
#include "game/Movie/Server/UserInfo.hpp"

namespace Movie::Server {

MQ_RECORD_JSON_DEFINE(ServerTimeResponse, current_time)
MQ_RECORD_JSON_DEFINE(LoginResponse, token)
MQ_RECORD_JSON_DEFINE(SignResponse, sign)
MQ_RECORD_JSON_DEFINE(BindResponse, nick_name, avatar)
MQ_RECORD_JSON_DEFINE_EMPTY(EmptyResponse)
MQ_RECORD_JSON_DEFINE(UserInfo, account_type, nick_name, avatar, level, coin, cash, first_login, uid)

}  // namespace Movie::Server
