#pragma once

#include <cstdint>
#include <string>

#include "game/Movie/Server/RecordJson.hpp"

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
MQ_RECORD_JSON_DECLARE(UserInfo)

}  // namespace Movie::Server
