#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace QuizServer {

// The authorisation code the device host answers a WeChat authorisation with:
// "wx-<openid>-<nonce>". The nonce is the one of the signed request ("/api/user/wechat/sign"),
// so a code is tied to the player who asked for it; the openid is the WeChat identity.
struct WeChatAuthCode {
    std::string openid;
    std::string nonce;
};

inline constexpr std::size_t kWeChatNonceLength = 32;
inline constexpr std::size_t kWeChatOpenIdMaxLength = 64;

// Reads a code; none when it does not have the documented shape. The openid may hold
// letters, digits, "_" and "-" (the nonce after the last "-" is 32 lower-case hex digits).
std::optional<WeChatAuthCode> ParseWeChatAuthCode(std::string_view code);

// The text "/api/user/wechat/sign" answers with, carrying the nonce.
std::string WeChatSignText(std::string_view nonce, long long issuedAtUnix);

}  // namespace QuizServer
