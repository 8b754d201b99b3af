#pragma once

#include <optional>
#include <string>

#include "game/SDKBridge/Ads/AdMessageListenner.hpp"
#include "game/SDKBridge/Ads/AdSettings.hpp"
#include "game/SDKBridge/Ads/BridgeAdType.hpp"

namespace SDKBridge::Ads {

// What game code may ask of the native ad SDK present, whichever it is. Every
// operation is for the main thread; the SDK's reports reach the registered listeners
// there, once per frame, through Update().
class IAdsBridge {
public:
    virtual ~IAdsBridge() = default;

    virtual bool IsInitialized() const = 0;
    virtual bool IsAdReady(const std::string& placement, BridgeAdType adType) const = 0;
    virtual void LoadAds(const std::string& placement, BridgeAdType adType,
                         const std::optional<AdSettings>& settings) = 0;
    virtual void ShowAd(const std::string& placement, BridgeAdType adType,
                        const std::optional<AdSettings>& settings) = 0;
    virtual void CloseAd(const std::string& placement, BridgeAdType adType) = 0;
    virtual AdListennerToken RegesterAdState(const std::string& placement, BridgeAdType adType,
                                             AdMessageCallback onAdMessage) = 0;
    virtual void UnRegisterAdState(const AdListennerToken& token) = 0;
    // The per-frame dispatch of the queued reports.
    virtual void Update() = 0;
};

}  // namespace SDKBridge::Ads
