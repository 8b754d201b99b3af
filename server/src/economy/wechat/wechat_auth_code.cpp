/*
 * Splits an authorisation code into openid and nonce, and builds the text that carries a nonce to
 * the client. Parsing checks the shape only; whether the nonce was issued is left to the caller.
 */
#include "server/src/economy/wechat/wechat_auth_code.h"

#include <algorithm>

namespace QuizServer {
namespace {

constexpr std::string_view kPrefix = "wx-";

bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

bool IsOpenIdChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
}

}  // namespace

std::optional<WeChatAuthCode> ParseWeChatAuthCode(std::string_view code) {
    if (!code.starts_with(kPrefix)) {
        return std::nullopt;
    }
    code.remove_prefix(kPrefix.size());
    // An openid may contain dashes but a hex nonce cannot, so the last dash separates them:
    // "wx-a-b-<nonce>" gives the openid "a-b".
    const auto dash = code.rfind('-');
    if (dash == std::string_view::npos) {
        return std::nullopt;
    }
    const auto openid = code.substr(0, dash);
    const auto nonce = code.substr(dash + 1);
    // The emptiness test matters because "wx--<nonce>" has a valid dash, and all_of is true for an
    // empty range.
    if (openid.empty() || openid.size() > kWeChatOpenIdMaxLength ||
        !std::all_of(openid.begin(), openid.end(), IsOpenIdChar)) {
        return std::nullopt;
    }
    // Upper-case digits are refused, which leaves a nonce one spelling for the text lookup.
    if (nonce.size() != kWeChatNonceLength || !std::all_of(nonce.begin(), nonce.end(), IsLowerHex)) {
        return std::nullopt;
    }
    return WeChatAuthCode{std::string(openid), std::string(nonce)};
}

std::string WeChatSignText(std::string_view nonce, long long issuedAtUnix) {
    std::string text = "scope=snsapi_userinfo&nonce=";
    text += nonce;
    text += "&timestamp=";
    text += std::to_string(issuedAtUnix);
    return text;
}

}  // namespace QuizServer
