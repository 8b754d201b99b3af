#pragma once

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "game/Ostra/ChannelController.hpp"
#include "game/Ostra/PushMessage.hpp"
#include "game/Ostra/ReportCallback.hpp"

namespace Ostra {

// The statistics module (1) of the channel: analytics events to the native side's back
// ends, remote configuration and device variables, and push reports.
class StatsController final : public ChannelController {
public:
    using PushMessage = Ostra::PushMessage;
    // Event fields in the order given. Values: bool, int32_t, int64_t, float, double,
    // std::string, const char*, a JSON value, or an empty std::any (written as "").
    using FieldDict = std::vector<std::pair<std::string, std::any>>;

    struct MethodName {
        static constexpr const char* LOG_EVENT = "logEvent";
        static constexpr const char* LOG_AF_EVENT = "logAFEvent";
        static constexpr const char* LOG_UM_EVENT = "logUMEvent";
        static constexpr const char* LOG_GA_DESIGN_EVENT = "logGADesignEvent";
        static constexpr const char* LOG_IN_APP_EVENT = "logInAppEvent";
        static constexpr const char* LOG_AS_CASH_OUT_USER = "logAsCashOutUser";
        static constexpr const char* GET_USER_GROUP = "getUserGroup";
        static constexpr const char* GET_REMOTE_CONFIG = "getRemoteConfig";
        static constexpr const char* GET_VARIABLE = "getVariable";
    };
    struct RemoteVariable {
        static constexpr const char* OSTRA_UMENG_DEVICE_ID = "ostra_umeng_device_id";
        static constexpr const char* OSTRA_KEY_IMEI = "ostra_key_imei";
        static constexpr const char* OSTRA_KEY_ANDROID = "ostra_key_android_id";
        static constexpr const char* OSTRA_KEY_OAID = "ostra_key_oaid";
        static constexpr const char* OSTRA_KEY_GAID = "ostra_key_gaid";
    };
    struct InAppEvent {
        static constexpr const char* OSTRA_EVENT_CASH_OUT = "ostra_cash_out";
        static constexpr const char* OSTRA_EVENT_BIND_WX_PAY = "ostra_wxpay_bind";
        static constexpr const char* OSTRA_EVENT_BIND_ALI_PAY = "ostra_alipay_bind";
    };

    explicit StatsController(OstraSDK& sdk);

    // "logEvent" with the event name and the data text parsed as JSON (an empty text is
    // sent as the empty JSON string; text that is not JSON is logged and not sent).
    void LogEvent(const std::string& eventName, const std::string& data) const;
    void LogEvent(const std::string& eventName, const char* data) const {
        LogEvent(eventName, std::string(data));
    }
    void LogEvent(const std::string& eventName, double value) const;
    void logEvent(const std::string& eventName, float value) const;
    // A null `jo` sends "".
    void LogEvent(const std::string& eventName, const Json& jo) const;
    // An empty map sends "".
    void LogEvent(const std::string& eventName, const FieldDict& fieldDict) const;
    void LogAFEvent(const std::string& eventName) const;
    void LogAFEvent(const std::string& eventName, const FieldDict& dict) const;
    void LogUMEvent(const std::string& eventName) const;
    void LogUMEvent(const std::string& eventName, const std::string& label) const;
    void LogUMEvent(const std::string& eventName, const FieldDict& dict) const;
    void LogGADesignEvent(const std::string& eventName) const;
    void LogGADesignEvent(const std::string& eventName, float value) const;
    // `methodName` is sent as the method; the map as a JSON object ("" when empty), then
    // the label when it is not empty.
    void LogInAppEventInAndroidStats(const std::string& methodName, const std::string& eventName,
                                     const FieldDict& dict, const std::string& label) const;
    void MarkAsCashOutUser() const;

    std::string GetUserGroup() const;
    // The key and then the default are sent only when not empty (the default only after
    // a key); the default is the answer off Android and on failure.
    std::string GetRemoteConfig(const std::string& key, const std::string& defValue) const;
    std::string GetRemoteConfig() const { return GetRemoteConfig("", ""); }
    std::string _getVariable(const std::string& key, const std::string& defValue) const;
    std::string GetUmengDeviceToken() const {
        return _getVariable(RemoteVariable::OSTRA_UMENG_DEVICE_ID, "");
    }
    std::string GetIMEI() const { return _getVariable(RemoteVariable::OSTRA_KEY_IMEI, ""); }
    std::string GetAndroidId() const { return _getVariable(RemoteVariable::OSTRA_KEY_ANDROID, ""); }
    std::string GetOAID() const { return _getVariable(RemoteVariable::OSTRA_KEY_OAID, ""); }
    std::string GetGAID() const { return _getVariable(RemoteVariable::OSTRA_KEY_GAID, ""); }

    // Each entry by its value's type: an empty value -> "", bool/float/int/long/string
    // -> that JSON value, a JSON value -> embedded, a double -> its decimal text. Another
    // type throws std::invalid_argument (it has no text we could send).
    static Json Dict2JsonObject(const FieldDict& dict);

    // "onPushEvent" (title, content): a PushMessage when either is not empty.
    void Consume(const Json& methodRecord) override;

    ReportCallback<PushMessage> OnPushEventCallback;

private:
    void SendLogEvent(const std::string& eventName, const std::string& data) const;
};

}  // namespace Ostra
