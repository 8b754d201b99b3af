#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/JavaValue.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "game/Tavi/Sdk/IAdListener.hpp"
#include "game/Tavi/Sdk/IAds.hpp"
#include "game/Tavi/Sdk/IEventTracker.hpp"
#include "game/Tavi/Sdk/IRemoteConfig.hpp"
#include "game/Tavi/Sdk/ISupport.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Tavi::Sdk {

// The first SDK adapter: one manager per service behind the four interfaces, and two
// per-frame routines that hand the native side's queued reports to the game, one ad
// report and one support answer per frame at most. It starts with the do-nothing
// managers and its log capture; nothing in the game's start-up creates it, so it runs
// only where a scene carries it; a second one (a scene loaded again) removes itself.
// Main thread.
class SdkManager final : public Engine::Behaviour {
public:
    static constexpr const char* kObjectName = "(singleton)SdkManager";

    // The running component, or empty.
    static inline Engine::Ref<SdkManager> INSTANCE;
    static SdkManager* getInstance() { return INSTANCE.Get(); }

    std::shared_ptr<IAds> iAds;
    std::shared_ptr<IEventTracker> iEvent;
    std::shared_ptr<IRemoteConfig> iRemoteConfig;
    std::shared_ptr<ISupport> iSupport;
    // Not owned: the listener stays alive while it is set, or is set to nullptr first.
    IAdListener* mAdListener = nullptr;

    // Switches the four services to the Android managers over the native SDK manager
    // (com.dunmo.sdk.SdkManager.getInstance(activity)). Not part of the game's start-up.
    void UseAndroidManagers();
    void UseAndroidManagers(const Engine::JavaObject& nativeSdkManager);

    // Ads.
    void SetAdListener(IAdListener* listener) { mAdListener = listener; }
    IAdListener* AdListener() const { return mAdListener; }
    bool IsAdsReady() { return iAds->IsAdsReady(); }
    std::vector<AdUnit> getAllAdUnit() { return iAds->getAllAdUnit(); }
    bool IsRewardedVideoReady(const std::string& placementName) {
        return iAds->IsRewardedVideoReady(placementName);
    }
    void LoadRewardVideo(const std::string& placementName) { iAds->LoadRewardVideo(placementName); }
    void ShowRewardedVideo(const std::string& placementName) { iAds->ShowRewardedVideo(placementName); }
    bool IsInterstitialReady(const std::string& placementName) {
        return iAds->IsInterstitialReady(placementName);
    }
    // Logs "SdkManager Load inter <placement>" first.
    void LoadInterstitial(const std::string& placementName);
    void ShowInterstitial(const std::string& placementName) { iAds->ShowInterstitial(placementName); }
    void ShowBanner(const std::string& placementName) { iAds->ShowBanner(placementName); }
    void RemoveBanner(const std::string& placementName) { iAds->RemoveBanner(placementName); }
    void LoadOfferWall(const std::string& placementName) { iAds->LoadOfferWall(placementName); }
    bool IsOfferWallReady(const std::string& placementName) { return iAds->IsOfferWallReady(placementName); }
    void ShowOfferWall(const std::string& placementName) { iAds->ShowOfferWall(placementName); }
    void ShowNativeAd(const std::string& placementName, const TaviNativeAdViewAttributes& attributes) {
        iAds->ShowNativeAd(placementName, attributes);
    }
    void RemoveNativeAd(const std::string& placementName) { iAds->RemoveNativeAd(placementName); }
    int GetCreditedValue(const std::string& placementName) { return iAds->GetCreditedValue(placementName); }
    void SetUserId(const std::string& userId) { iAds->SetUserId(userId); }

    // Event tracking.
    bool IsEventTrackerReady() { return iEvent->IsEventTrackerReady(); }
    void LogFireBaseEvent(const std::string& eventName, const std::string& jsonKeyValuePaires) {
        iEvent->LogFireBaseEvent(eventName, jsonKeyValuePaires);
    }
    void LogAppsFlyerEvent(const std::string& eventName, const std::string& jsonKeyValuePaires) {
        iEvent->LogAppsFlyerEvent(eventName, jsonKeyValuePaires);
    }
    void LogGameAnalyticEvent(const std::string& eventName, double value) {
        iEvent->LogGameAnalyticEvent(eventName, value);
    }
    void LogGameAnalyticGameProgress(ProgressState state, const std::string& world, const std::string& stage,
                                     const std::string& level, int score) {
        iEvent->LogGameAnalyticGameProgress(state, world, stage, level, score);
    }
    void SetGameAnalyticCustomDimension(int i, const std::string& dimension) {
        iEvent->SetGameAnalyticCustomDimension(i, dimension);
    }

    // Remote configuration.
    bool IsRemoteConfigReady() { return iRemoteConfig->IsRemoteConfigReady(); }
    std::string GetRemoteConfig(const std::string& key) { return iRemoteConfig->GetRemoteConfig(key); }

    // Support.
    std::string GetCountryCode() { return iSupport->GetCountryCode(); }
    std::string GetChannel() { return iSupport->GetChannel(); }
    std::string GetSystemVersion() { return iSupport->GetSystemVersion(); }
    std::string GetAppVersionName() { return iSupport->GetAppVersionName(); }
    std::string GetDeviceId() { return iSupport->GetDeviceId(); }
    std::string GetDeepLinkUrlScheme() { return iSupport->GetDeepLinkUrlScheme(); }
    void RateUs() { iSupport->RateUs(); }
    void FacebookLogin(std::function<void(const FbLoginResult&)> callback) {
        iSupport->FacebookLogin(std::move(callback));
    }
    void AppleLogin(std::function<void(const AppleLoginResult&)> callback) {
        iSupport->AppleLogin(std::move(callback));
    }
    void FacebookLogout() { iSupport->FacebookLogout(); }
    std::string getKeychainValueWithKey(const std::string& key) {
        return iSupport->getKeychainValueWithKey(key);
    }
    void setKeychainValue(const std::string& key, const std::string& value) {
        iSupport->setKeychainValue(key, value);
    }

protected:
    void Awake() override;
    // The two per-frame routines: one ad report, then one support answer.
    void Update() override;
    void OnDestroy() override;

private:
    void DeliverAdCallback();
    void DeliverMessageCallback();

    bool m_duplicate = false;
};

void RegisterSdkManager(Engine::ComponentRegistry& registry);

}  // namespace Tavi::Sdk
