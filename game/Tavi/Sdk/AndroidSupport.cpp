/*
 * Forwards device queries, rating and Facebook login to a Java manager object by method name,
 * wrapped so that a thrown std::exception ends as a log line. The text getters share one helper
 * with an empty string as fallback. A login's answer is not returned here: it arrives later
 * through SupportHelper's queue and callback list, which SdkManager::Update works through.
 */
#include "game/Tavi/Sdk/AndroidSupport.hpp"

#include "game/Tavi/Sdk/AdListenerProxy.hpp"
#include "game/Tavi/Sdk/NativeSdkManager.hpp"
#include "game/Tavi/Sdk/SupportHelper.hpp"

namespace Tavi::Sdk {

AndroidSupport::AndroidSupport(Engine::JavaObject sdkManager)
    : m_sdkManager(std::move(sdkManager)), m_listener(std::make_shared<MessageListenerProxy>()) {
    // The proxy is built inside the guard, so a failed registration still leaves a constructed
    // object whose other calls are tried as usual.
    GuardedNativeCall("setMessageCallBackListener", [&] {
        m_sdkManager.Call("setMessageCallBackListener", Engine::JavaObject(m_listener));
    });
}

std::string AndroidSupport::Text(const char* method) {
    return GuardedNativeCall(method, std::string(), [&] { return m_sdkManager.Call<std::string>(method); });
}

std::string AndroidSupport::GetCountryCode() {
    return Text("getCountryCode");
}
std::string AndroidSupport::GetChannel() {
    return Text("getChannel");
}
std::string AndroidSupport::GetSystemVersion() {
    return Text("getSystemVersion");
}
std::string AndroidSupport::GetAppVersionName() {
    return Text("getAppVersionName");
}
std::string AndroidSupport::GetDeviceId() {
    return Text("getDeviceId");
}
std::string AndroidSupport::GetDeepLinkUrlScheme() {
    return Text("getDeepLinkUrlScheme");
}

void AndroidSupport::RateUs() {
    GuardedNativeCall("rateUs", [&] { m_sdkManager.Call("rateUs"); });
}

void AndroidSupport::FacebookLogin(std::function<void(const FbLoginResult&)> callback) {
    // Added before the native call, so the callback is already waiting whenever the answer is
    // delivered.
    SupportHelper::messageCallDelegate.Add(
        [callback = std::move(callback)](const std::shared_ptr<MessageCallBackSession>& session) {
            // An answer of another type, such as AppleLoginResult, casts to null and is passed
            // over. An empty callback is skipped too, since calling it would throw.
            if (const auto* login = dynamic_cast<const FbLoginResult*>(session.get()); login && callback) {
                callback(*login);
            }
        });
    GuardedNativeCall("facebookLogin", [&] { m_sdkManager.Call("facebookLogin"); });
}

void AndroidSupport::AppleLogin(std::function<void(const AppleLoginResult&)> /*callback*/) {
    throw NotImplementedException("AppleLogin is not implemented on Android");
}

void AndroidSupport::FacebookLogout() {
    GuardedNativeCall("facebookLogout", [&] { m_sdkManager.Call("facebookLogout"); });
}

// The key is ignored and the answer is always empty, so text given to setKeychainValue cannot be
// read back.
std::string AndroidSupport::getKeychainValueWithKey(const std::string& /*key*/) {
    return "";
}

void AndroidSupport::setKeychainValue(const std::string& /*key*/, const std::string& /*value*/) {}

}  // namespace Tavi::Sdk
