#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "game/Tavi/Sdk/MessageCallBackSession.hpp"

namespace Tavi::Sdk {

// An operation this platform does not offer.
class NotImplementedException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The first SDK's device support functions.
class ISupport {
public:
    virtual ~ISupport() = default;
    virtual std::string GetCountryCode() = 0;
    virtual std::string GetChannel() = 0;
    virtual std::string GetSystemVersion() = 0;
    virtual std::string GetAppVersionName() = 0;
    virtual std::string GetDeviceId() = 0;
    virtual std::string GetDeepLinkUrlScheme() = 0;
    virtual void RateUs() = 0;
    // The callback runs on the main thread with the login's answer.
    virtual void FacebookLogin(std::function<void(const FbLoginResult&)> callback) = 0;
    virtual void AppleLogin(std::function<void(const AppleLoginResult&)> callback) = 0;
    virtual void FacebookLogout() = 0;
    virtual std::string getKeychainValueWithKey(const std::string& key) = 0;
    virtual void setKeychainValue(const std::string& key, const std::string& value) = 0;
};

}  // namespace Tavi::Sdk
