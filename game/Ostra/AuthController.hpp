#pragma once

#include <cstdint>
#include <string>

#include "game/Ostra/AuthMessage.hpp"
#include "game/Ostra/ChannelController.hpp"
#include "game/Ostra/ReportCallback.hpp"

namespace Ostra {

// The authorisation module (2) of the channel: asks the native side to authorise with
// Alipay or WeChat; the answer comes back as a report to authResultCallback.
class AuthController final : public ChannelController {
public:
    static constexpr const char* AUTH = "auth";

    explicit AuthController(OstraSDK& sdk);

    // `auth_tag` comes back with the answer, so that the caller can match it.
    void auth(int32_t type, const std::string& auth_str, const std::string& auth_tag) const;
    void authAli(const std::string& auth_str, const std::string& auth_tag) const {
        auth(AuthType::AUTH_ALI, auth_str, auth_tag);
    }
    void authWechat(const std::string& auth_str, const std::string& auth_tag) const {
        auth(AuthType::AUTH_WECHAT, auth_str, auth_tag);
    }

    // "authResult" (code, result, tag), "authError" (status, message, tag) and
    // "authWeChatResult" (ignored, code, message, tag), each to authResultCallback on
    // the reporting thread.
    void Consume(const Json& methodRecord) override;

    ReportCallback<AuthMessage> authResultCallback;
};

}  // namespace Ostra
