/*
 * Reads remote configuration values as text through guarded calls to the native SDK manager.
 */
#include "game/Tavi/Sdk/AndroidRemoteConfig.hpp"

#include "game/Tavi/Sdk/NativeSdkManager.hpp"

namespace Tavi::Sdk {

bool AndroidRemoteConfig::IsRemoteConfigReady() {
    return GuardedNativeCall("isRemoteConfigReady", false,
                             [&] { return m_sdkManager.Call<bool>("isRemoteConfigReady"); });
}

std::string AndroidRemoteConfig::GetRemoteConfig(const std::string& key) {
    // An empty result may be a failed call, so callers need their own default for it.
    return GuardedNativeCall("getRemoteConfig", std::string(),
                             [&] { return m_sdkManager.Call<std::string>("getRemoteConfig", key); });
}

}  // namespace Tavi::Sdk
