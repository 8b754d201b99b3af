#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/Event.hpp"
#include "engine/scene/Ref.hpp"
#include "game/SDKBridge/Ads/AdsBaseBridge.hpp"

namespace Ostra {
class AdsController;
class OstraSDK;
struct AdMessage;
}  // namespace Ostra

namespace SDKBridge::Ads {

// The ads bridge over the SDK channel's ads controller (phones). The channel's reports
// come on the native side's threads and are queued for the main thread.
//
// The controller is reached through the channel component each time: once the
// component is gone every query answers false and every request is dropped.
class OstraAdsSDKBridge final : public AdsBaseBridge {
public:
    // Subscribes to the ads reports of `sdk` (the running channel component; none: a
    // bridge that is never initialised).
    explicit OstraAdsSDKBridge(Ostra::OstraSDK* sdk);
    // Unsubscribes first, waiting for a report that is being queued right now.
    ~OstraAdsSDKBridge() override;

    // The controller's isInitSuccessful (false without a controller).
    bool IsInitialized() const override;
    void LoadRewardedVideo(const std::string& placement, const std::optional<AdSettings>& settings) override;
    bool IsRewardedVideoReady(const std::string& placement) const override;
    void ShowRewardedVideo(const std::string& placement, const std::optional<AdSettings>& settings) override;
    void LoadInterstitial(const std::string& placement, const std::optional<AdSettings>& settings) override;
    bool IsInterstitialReady(const std::string& placement) const override;
    void ShowInterstitial(const std::string& placement, const std::optional<AdSettings>& settings) override;
    // A bottom banner of the settings' height, or the SDK's own banner without settings.
    void ShowBanner(const std::string& placement, const std::optional<AdSettings>& settings) override;
    void RemoveBanner(const std::string& placement) override;
    // Loads at the settings' rectangle, kept for the placement; without settings at the
    // kept one, and not at all when none is kept.
    void LoadNative(const std::string& placement, const std::optional<AdSettings>& settings) override;
    bool IsNativeReady(const std::string& placement) const override;
    void ShowNative(const std::string& placement, const std::optional<AdSettings>& settings) override;
    // Takes the ad off and reports its Closed itself (the channel reports native ads as
    // Offerwall), which makes the dispatch load the next one at the kept rectangle.
    void RemoveNative(const std::string& placement) override;

    // One report of the channel, on its thread: queued with the channel's type and action
    // numbers taken over unchanged.
    void ReceiveAdsMessage(const Ostra::AdMessage& message);

private:
    // The channel's ads controller, or nullptr once the channel component is gone.
    const Ostra::AdsController* Controller() const;

    Engine::Ref<Ostra::OstraSDK> m_Sdk;
    std::map<std::string, AdSettings> m_NativeAdSettings;
    Engine::ScopedConnection m_Subscription;
};

}  // namespace SDKBridge::Ads
