#pragma once

#include <memory>

#include "device/AdTypes.hpp"
#include "device/ListenerSlot.hpp"
#include "engine/platform/JavaInstance.hpp"

namespace DeviceHost {

class Host;

// com.dunmo.sdk.SdkManager: the native manager behind the dormant first SDK adapter,
// reached with the static getInstance(activity). It answers the adapter's Java
// methods (ads, event tracking, remote configuration, support) from the installed
// host, and reports through the two listener proxies the adapter sets:
// com.dunmo.sdk.AdListener and com.dunmo.sdk.MessageListener. One object per process,
// like the channel helper.
class FirstSdkManager final : public Engine::JavaInstance {
public:
    static constexpr const char* kClassName = "com.dunmo.sdk.SdkManager";
    static constexpr const char* kAdListener = "com.dunmo.sdk.AdListener";
    static constexpr const char* kMessageListener = "com.dunmo.sdk.MessageListener";

    static std::shared_ptr<FirstSdkManager> Shared();
    static std::shared_ptr<Engine::JavaHostClass> MakeClass();
    // An ad event of the host's first-SDK simulator, told to the AdListener.
    static void ReportAd(Host& host, const AdEvent& event);
    // The adapter's AdType names: "rewarded", "inter", "banner", "offerwall", "native".
    static const char* TypeName(AdKind kind);

    FirstSdkManager();

private:
    ListenerSlot m_adListener{kAdListener};
    ListenerSlot m_messageListener{kMessageListener};
};

}  // namespace DeviceHost
