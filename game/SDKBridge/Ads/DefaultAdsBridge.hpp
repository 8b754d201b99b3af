#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "game/SDKBridge/Ads/AdsBaseBridge.hpp"

namespace SDKBridge::Ads {

// The ads bridge without a native SDK (off the phone): initialised, interstitials and
// rewarded videos always ready, native ads never; every operation reports at once, from
// inside the call, as a successful ad would (a rewarded video: Opened, Shown, Playended,
// Rewarded, Closed). The reports reach listeners in the next dispatch.
class DefaultAdsBridge final : public AdsBaseBridge {
public:
    bool IsInitialized() const override { return true; }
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

private:
    void Report(BridgeAdType adType, const std::string& placement,
                std::initializer_list<BridgeAdState> states);
};

}  // namespace SDKBridge::Ads
