#pragma once

#include <cstdint>
#include <string>

#include "game/Movie/Server/RecordJson.hpp"

namespace Movie::Server {

// Replies of the server clock, login and the WeChat binding. The user record itself
// is UserInfo (UserInfo.hpp).

struct ServerTimeResponse {
    int32_t current_time = 0;  // Unix seconds
};
MQ_RECORD_JSON_DECLARE(ServerTimeResponse)

struct LoginResponse {
    std::string token;  // the session token
};
MQ_RECORD_JSON_DECLARE(LoginResponse)

struct SignResponse {
    std::string sign;  // the signed WeChat authorisation request
};
MQ_RECORD_JSON_DECLARE(SignResponse)

struct BindResponse {
    std::string nick_name;
    std::string avatar;
};
MQ_RECORD_JSON_DECLARE(BindResponse)

// The reply of an endpoint that answers with its code only.
struct EmptyResponse {};
MQ_RECORD_JSON_DECLARE(EmptyResponse)

}  // namespace Movie::Server
