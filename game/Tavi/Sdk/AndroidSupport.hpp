#pragma once

#include <memory>

#include "engine/platform/JavaValue.hpp"
#include "game/Tavi/Sdk/ISupport.hpp"

namespace Tavi::Sdk {

class MessageListenerProxy;

// The support functions of the native SDK manager. Created, it hands the manager its
// message listener proxy. A failing native call is logged and gives "".
class AndroidSupport final : public ISupport {
public:
    explicit AndroidSupport(Engine::JavaObject sdkManager);

    std::string GetCountryCode() override;
    std::string GetChannel() override;
    std::string GetSystemVersion() override;
    std::string GetAppVersionName() override;
    std::string GetDeviceId() override;
    std::string GetDeepLinkUrlScheme() override;
    void RateUs() override;
    // Waits (SupportHelper::messageCallDelegate) for the next answer and passes it on
    // when it is a Facebook login's, then asks the native side to log in.
    void FacebookLogin(std::function<void(const FbLoginResult&)> callback) override;
    // Throws NotImplementedException: the Android SDK has no such login.
    void AppleLogin(std::function<void(const AppleLoginResult&)> callback) override;
    void FacebookLogout() override;
    std::string getKeychainValueWithKey(const std::string& key) override;
    void setKeychainValue(const std::string& key, const std::string& value) override;

private:
    std::string Text(const char* method);

    Engine::JavaObject m_sdkManager;
    std::shared_ptr<MessageListenerProxy> m_listener;
};

}  // namespace Tavi::Sdk
