#pragma once

#include <cstdint>
#include <memory>

#include "server/src/endpoint_family.h"

namespace QuizServer {

// "/api/user/wechat/sign" and "/api/user/wechat/bind": signs a WeChat authorisation
// request with a one-time nonce and binds the identity of the answered code to the player.
std::unique_ptr<EndpointFamily> MakeWeChatFamily();

// The account type of a player with a bound WeChat account (0 = none bound).
inline constexpr int kAccountTypeWeChat = 1;

// How long a signed request's nonce can be answered, seconds.
inline constexpr std::int64_t kWeChatNonceLifetime = 600;

}  // namespace QuizServer
