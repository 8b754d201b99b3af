#pragma once

#include <optional>
#include <string>

#include "engine/scene/Ref.hpp"
#include "game/SDKBridge/Ads/AdsBaseBridge.hpp"
#include "game/Tavi/Sdk/IAdListener.hpp"

namespace Tavi::Sdk {
class SdkManager;
}

namespace SDKBridge::Ads {

// The ads bridge over the first SDK adapter (not chosen by Bridge). Rewarded videos and
// interstitials go to the adapter's SdkManager; banners and native ads are not served
// (never ready, their requests do nothing). The adapter's listener calls become reports
// of the queue, with the unit's name as the placement and its kind as the type.
//
// Once the manager is gone every query answers false and every request is dropped.
class TaviAdsSDKBridge final : public AdsBaseBridge, public Tavi::Sdk::IAdListener {
public:
    // Takes SdkManager::getInstance() now.
    TaviAdsSDKBridge();
    // Becomes the ad listener of `sdkManager` (none: a bridge that is never initialised).
    explicit TaviAdsSDKBridge(Tavi::Sdk::SdkManager* sdkManager);
    // Stops listening, so that the manager never calls a gone bridge.
    ~TaviAdsSDKBridge() override;

    // The manager present and its ads ready.
    bool IsInitialized() const override;
    void LoadRewardedVideo(const std::string& placement, const std::optional<AdSettings>& settings) override;
    bool IsRewardedVideoReady(const std::string& placement) const override;
    void ShowRewardedVideo(const std::string& placement, const std::optional<AdSettings>& settings) override;
    void LoadInterstitial(const std::string& placement, const std::optional<AdSettings>& settings) override;
    bool IsInterstitialReady(const std::string& placement) const override;
    void ShowInterstitial(const std::string& placement, const std::optional<AdSettings>& settings) override;
    void ShowBanner(const std::string& placement, const std::optional<AdSettings>& settings) override;
    void RemoveBanner(const std::string& placement) override;
    void LoadNative(const std::string& placement, const std::optional<AdSettings>& settings) override;
    bool IsNativeReady(const std::string& placement) const override;
    void ShowNative(const std::string& placement, const std::optional<AdSettings>& settings) override;
    void RemoveNative(const std::string& placement) override;

    // The adapter's reports, each queued with error code 0 and no message.
    void Ready(const Tavi::Sdk::AdUnit& unit) override;
    void Shown(const Tavi::Sdk::AdUnit& unit) override;
    void Opened(const Tavi::Sdk::AdUnit& unit) override;
    void Clicked(const Tavi::Sdk::AdUnit& unit) override;
    void Closed(const Tavi::Sdk::AdUnit& unit) override;
    void Error(const Tavi::Sdk::AdUnit& unit, int errorCode, const std::string& errorMessage) override;
    void Rewared(const Tavi::Sdk::AdUnit& unit) override;
    void Playended(const Tavi::Sdk::AdUnit& unit) override;

    // The bridge's type of a unit kind: rewarded, inter, banner and offerwall map to
    // their own; native and unknown to Unknown.
    static BridgeAdType TypeOf(Tavi::Sdk::AdType type);

private:
    Tavi::Sdk::SdkManager* Manager() const { return m_SdkManager.Get(); }
    void Report(const Tavi::Sdk::AdUnit& unit, BridgeAdState state);

    Engine::Ref<Tavi::Sdk::SdkManager> m_SdkManager;
};

}  // namespace SDKBridge::Ads
