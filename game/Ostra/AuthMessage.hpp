#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace Ostra {

// Outcomes of an authorisation, as the native side numbers them.
struct AuthStatus {
    static constexpr int32_t SDK_ERR = 99;
    static constexpr int32_t NOT_IMP = 100;
    static constexpr int32_t ALIPAY_ERR = 101;
    static constexpr int32_t WECHAT_ERR = 102;
    static constexpr int32_t AUTH_SUCCESS = 200;
};

// Which service authorises.
struct AuthType {
    static constexpr int32_t AUTH_ALI = 0;
    static constexpr int32_t AUTH_WECHAT = 1;
};

// The answer to an authorisation request; auth_tag is the tag the request carried.
struct AuthMessage {
    // A success: the code and the service's result text.
    AuthMessage(int32_t status_, std::string authCode, std::string result_, std::string authTag)
        : status(status_),
          auth_code(std::move(authCode)),
          result(std::move(result_)),
          auth_tag(std::move(authTag)) {}
    // A failure: its status and the service's error message.
    AuthMessage(int32_t status_, std::string authTag, std::string errorMessage)
        : status(status_), auth_tag(std::move(authTag)), error_message(std::move(errorMessage)) {}

    int32_t status;
    std::string auth_code;
    std::string result;
    std::string auth_tag;
    std::string error_message;
};

}  // namespace Ostra
