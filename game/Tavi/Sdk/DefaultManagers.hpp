#pragma once

#include "game/Tavi/Sdk/IAds.hpp"
#include "game/Tavi/Sdk/IEventTracker.hpp"
#include "game/Tavi/Sdk/IRemoteConfig.hpp"
#include "game/Tavi/Sdk/ISupport.hpp"

namespace Tavi::Sdk {

// The managers used where no native SDK answers: nothing is ready, nothing is sent.

class DefaultAdsManager final : public IAds {
public:
    // This and the other readiness queries answer false, so a caller that asks before showing an
    // ad never goes on to show one.
    bool IsAdsReady() override { return false; }
    std::vector<AdUnit> getAllAdUnit() override { return {}; }
    bool IsRewardedVideoReady(const std::string&) override { return false; }
    void LoadRewardVideo(const std::string&) override {}
    void ShowRewardedVideo(const std::string&) override {}
    bool IsInterstitialReady(const std::string&) override { return false; }
    void LoadInterstitial(const std::string&) override {}
    void ShowInterstitial(const std::string&) override {}
    void ShowBanner(const std::string&) override {}
    void RemoveBanner(const std::string&) override {}
    void LoadOfferWall(const std::string&) override {}
    bool IsOfferWallReady(const std::string&) override { return false; }
    void ShowOfferWall(const std::string&) override {}
    void ShowNativeAd(const std::string&, const TaviNativeAdViewAttributes&) override {}
    void RemoveNativeAd(const std::string&) override {}
    // Zero means nothing was credited, so a caller adding this to a balance leaves it unchanged.
    int GetCreditedValue(const std::string&) override { return 0; }
    void SetUserId(const std::string&) override {}
};

// Events given to this tracker are dropped, not stored: those logged before the Android tracker is
// installed are not sent later.
class DefaultEventTracker final : public IEventTracker {
public:
    bool IsEventTrackerReady() override { return false; }
    void LogFireBaseEvent(const std::string&, const std::string&) override {}
    void LogAppsFlyerEvent(const std::string&, const std::string&) override {}
    void LogGameAnalyticEvent(const std::string&, double) override {}
    void LogGameAnalyticGameProgress(ProgressState, const std::string&, const std::string&,
                                     const std::string&, int) override {}
    void SetGameAnalyticCustomDimension(int, const std::string&) override {}
};

// Each key gives an empty string, which looks the same as a value that is really empty;
// IsRemoteConfigReady is what tells a caller that no configuration stands behind it.
class DefaultRemoteConfig final : public IRemoteConfig {
public:
    bool IsRemoteConfigReady() override { return false; }
    std::string GetRemoteConfig(const std::string&) override { return ""; }
};

// Country, channel and versions are fixed non-empty texts, while the device id and the deep link
// scheme are empty, so callers must cope with an empty id.
class DefaultSupport final : public ISupport {
public:
    std::string GetCountryCode() override { return "US"; }
    std::string GetChannel() override { return "organic"; }
    std::string GetSystemVersion() override { return "unkonwn"; }  // the SDK's own spelling
    std::string GetAppVersionName() override { return "1.0.1"; }
    std::string GetDeviceId() override { return ""; }
    std::string GetDeepLinkUrlScheme() override { return ""; }
    void RateUs() override {}
    // The callback is destroyed without being called, so a caller must not make its progress
    // depend on an answer.
    void FacebookLogin(std::function<void(const FbLoginResult&)>) override {}
    // Does nothing, whereas AndroidSupport throws NotImplementedException for the same call.
    void AppleLogin(std::function<void(const AppleLoginResult&)>) override {}
    void FacebookLogout() override {}
    std::string getKeychainValueWithKey(const std::string&) override { return ""; }
    void setKeychainValue(const std::string&, const std::string&) override {}
};

}  // namespace Tavi::Sdk
