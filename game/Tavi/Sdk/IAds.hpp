/*
 * Sets out the ad operations that SdkManager calls without knowing which implementation answers.
 * Ads are addressed by placement name. Loading and showing return nothing: what became of an ad is
 * told separately, as sessions that SdkManager::Update passes to the IAdListener.
 */
#pragma once

#include <string>
#include <vector>

#include "game/Tavi/Sdk/AdUnit.hpp"
#include "game/Tavi/Sdk/TaviNativeAdViewAttributes.hpp"

namespace Tavi::Sdk {

// The first SDK's ads.
class IAds {
public:
    virtual ~IAds() = default;
    // Answers false until the native managers replace the default one, so the result can change
    // during a run and should not be kept.
    virtual bool IsAdsReady() = 0;
    virtual std::vector<AdUnit> getAllAdUnit() = 0;
    virtual bool IsRewardedVideoReady(const std::string& placementName) = 0;
    virtual void LoadRewardVideo(const std::string& placementName) = 0;
    virtual void ShowRewardedVideo(const std::string& placementName) = 0;
    virtual bool IsInterstitialReady(const std::string& placementName) = 0;
    virtual void LoadInterstitial(const std::string& placementName) = 0;
    virtual void ShowInterstitial(const std::string& placementName) = 0;
    virtual void ShowBanner(const std::string& placementName) = 0;
    virtual void RemoveBanner(const std::string& placementName) = 0;
    virtual void LoadOfferWall(const std::string& placementName) = 0;
    virtual bool IsOfferWallReady(const std::string& placementName) = 0;
    virtual void ShowOfferWall(const std::string& placementName) = 0;
    // The attributes come by reference, so an implementation that needs them after returning must
    // copy them.
    virtual void ShowNativeAd(const std::string& placementName,
                              const TaviNativeAdViewAttributes& attributes) = 0;
    virtual void RemoveNativeAd(const std::string& placementName) = 0;
    virtual int GetCreditedValue(const std::string& placementName) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
};

}  // namespace Tavi::Sdk
