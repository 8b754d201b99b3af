#pragma once

#include <cstdint>
#include <string>

#include "game/Ostra/ChannelController.hpp"

namespace Ostra {

// The common module (3) of the channel: device and install information, the user id,
// the server time, and failed HTTP requests reported to the native side. Its reports
// are ignored.
class Common final : public ChannelController {
public:
    struct InstallType {
        static constexpr int32_t ALI_PAY = 1;
        static constexpr int32_t WECHAT = 2;
    };
    struct MethodName {
        static constexpr const char* GET_ENVIRONMENT_VARIABLE = "GetEnvironmentVariable";
        static constexpr const char* SYNC_SERVER_TIME = "SyncServerTime";
        static constexpr const char* GET_CHANNEL = "getChannel";
        static constexpr const char* GET_PAY_PLATFORM = "getPayPlatform";
        static constexpr const char* IS_INSTALL_APP = "isInstallApp";
        static constexpr const char* GET_USER_ID = "getUserId";
        static constexpr const char* SET_USER_ID = "setUserId";
        static constexpr const char* ADD_API_ERROR = "addApiError";
    };

    explicit Common(OstraSDK& sdk);

    std::string GetEnvironmentVariable(const std::string& key) const;
    // Sends the time's decimal text.
    void SyncServerTime(double time) const;
    std::string getChannel() const;
    // The answer as an int, -1 when it is empty or unreadable, and off Android.
    int32_t getPayPlatform() const;
    // "true"/"false" as the native side writes it; "false" off Android.
    std::string isInstallApp(int32_t type) const;
    bool isInstallAliPay() const;
    bool isInstallWechat() const;
    std::string GetUserId() const;
    void SetUserId(const std::string& userId) const;
    // Logs the failure on every platform and, on Android, sends url, method, body,
    // erroMsg and responseCode (response_body is not sent).
    void AddApiError(const std::string& url, const std::string& method, const std::string& body,
                     const std::string& response_body, const std::string& erroMsg,
                     int64_t responseCode) const;
    // The log line of AddApiError, for failures that have no channel to go to.
    static void LogApiError(const std::string& url, const std::string& erroMsg, int64_t responseCode);

    void Consume(const Json& /*methodRecord*/) override {}
};

}  // namespace Ostra
