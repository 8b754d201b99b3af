#pragma once

#include <string>

#include "engine/platform/JavaProxy.hpp"

namespace Tavi::Sdk {

// com.dunmo.sdk.AdListener: the native side reports ad events here from its own
// threads; each report is queued on AdsHelper::callDelegate for the main thread.
// A report that cannot be resolved (a blank ad type) is logged and dropped.
class AdListenerProxy final : public Engine::JavaProxy {
public:
    AdListenerProxy();

    void initSuccessful() {}
    void ready(const std::string& adType, const std::string& adPlacement);
    void shown(const std::string& adType, const std::string& adPlacement);
    void opened(const std::string& adType, const std::string& adPlacement);
    void clicked(const std::string& adType, const std::string& adPlacement);
    void closed(const std::string& adType, const std::string& adPlacement);
    void rewarded(const std::string& adType, const std::string& adPlacement);
    void playended(const std::string& adType, const std::string& adPlacement);
    void error(const std::string& adType, const std::string& adPlacement, int errorCode,
               const std::string& errorMessage);
};

// com.dunmo.sdk.MessageListener: answers of the support functions, queued on
// SupportHelper::messageCallQueue (a Facebook login's answer as an FbLoginResult).
class MessageListenerProxy final : public Engine::JavaProxy {
public:
    MessageListenerProxy();

    void onResult(const std::string& action, const std::string& resultJson, int errorCode,
                  const std::string& errorMessage);
};

}  // namespace Tavi::Sdk
