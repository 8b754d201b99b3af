#pragma once

#include <memory>

#include "engine/platform/JavaValue.hpp"
#include "game/Tavi/Sdk/IAds.hpp"

namespace Tavi::Sdk {

class AdListenerProxy;

// The ads of the native SDK manager. Created, it hands the manager its ad listener
// proxy and appends the units of the ad settings ("Tavi/Android/Ads") to
// AdsHelper::ads. A failing native call is logged and gives the default (false, 0).
class AndroidAdsManager final : public IAds {
public:
    explicit AndroidAdsManager(Engine::JavaObject sdkManager);

    bool IsAdsReady() override;
    std::vector<AdUnit> getAllAdUnit() override;
    bool IsRewardedVideoReady(const std::string& placementName) override;
    void LoadRewardVideo(const std::string& placementName) override;
    void ShowRewardedVideo(const std::string& placementName) override;
    bool IsInterstitialReady(const std::string& placementName) override;
    void LoadInterstitial(const std::string& placementName) override;
    void ShowInterstitial(const std::string& placementName) override;
    void ShowBanner(const std::string& placementName) override;
    void RemoveBanner(const std::string& placementName) override;
    void LoadOfferWall(const std::string& placementName) override;
    bool IsOfferWallReady(const std::string& placementName) override;
    void ShowOfferWall(const std::string& placementName) override;
    void ShowNativeAd(const std::string& placementName,
                      const TaviNativeAdViewAttributes& attributes) override;
    void RemoveNativeAd(const std::string& placementName) override;
    int GetCreditedValue(const std::string& placementName) override;
    void SetUserId(const std::string& userId) override;

private:
    bool AskPlacement(const char* method, const std::string& placementName);
    void SendPlacement(const char* method, const std::string& placementName);

    Engine::JavaObject m_sdkManager;
    std::shared_ptr<AdListenerProxy> m_listener;
};

}  // namespace Tavi::Sdk
