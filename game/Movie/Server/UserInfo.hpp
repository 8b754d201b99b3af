#pragma once

#include <cstdint>
#include <string>

#include "game/OrlinFramework/JsonRecord.hpp"

namespace Movie::Server {

// The server's user record ("/api/user/info"). Cash is in fen; first_login in Unix seconds;
// uid the player's public id (not a credential), the uid of analytics events.
struct UserInfo {
    int32_t account_type = 0;
    std::string nick_name;
    std::string avatar;
    int32_t level = 0;
    int32_t coin = 0;
    int32_t cash = 0;
    int32_t first_login = 0;
    std::string uid;
};
MQ_JSON_RECORD(UserInfo, account_type, nick_name, avatar, level, coin, cash, first_login, uid)

}  // namespace Movie::Server
