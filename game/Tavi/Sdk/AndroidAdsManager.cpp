/*
 * Forwards the game's ad requests to the native SDK manager object by Java method name.
 * Construction connects the way back, by handing over the listener proxy, and fills the shared
 * unit list from the settings. After that, placement questions pass through AskPlacement and
 * placement commands through SendPlacement, with the other signatures calling GuardedNativeCall
 * directly. Commands return nothing; what becomes of an ad arrives later through the listener's
 * queue.
 */
#include "game/Tavi/Sdk/AndroidAdsManager.hpp"

#include "game/Tavi/Sdk/AdListenerProxy.hpp"
#include "game/Tavi/Sdk/AdsConfig.hpp"
#include "game/Tavi/Sdk/AdsHelper.hpp"
#include "game/Tavi/Sdk/NativeSdkManager.hpp"

namespace Tavi::Sdk {

// The proxy is shared between this member and the Java object made from it, so it lives at least
// as long as the manager.
AndroidAdsManager::AndroidAdsManager(Engine::JavaObject sdkManager)
    : m_sdkManager(std::move(sdkManager)), m_listener(std::make_shared<AdListenerProxy>()) {
    GuardedNativeCall("setAdListener",
                      [&] { m_sdkManager.Call("setAdListener", Engine::JavaObject(m_listener)); });
    // Load has already logged a failure, so null is passed over here and the manager still works,
    // with no units added.
    if (auto config = AdsConfig::Load()) {
        AdsHelper::ads.Append(config->ads.units);
    }
}

// The one name serves as both the guard's label and the Java method to call. A false result can
// mean "not ready" or a failed call; only the log tells them apart.
bool AndroidAdsManager::AskPlacement(const char* method, const std::string& placementName) {
    return GuardedNativeCall(method, false, [&] { return m_sdkManager.Call<bool>(method, placementName); });
}

// The caller is not told of a failure, so a load or show that never reached the native side looks
// the same as one that did.
void AndroidAdsManager::SendPlacement(const char* method, const std::string& placementName) {
    GuardedNativeCall(method, [&] { m_sdkManager.Call(method, placementName); });
}

bool AndroidAdsManager::IsAdsReady() {
    return GuardedNativeCall("isAdsReady", false, [&] { return m_sdkManager.Call<bool>("isAdsReady"); });
}

std::vector<AdUnit> AndroidAdsManager::getAllAdUnit() {
    // Returns a copy of the list shared through AdsHelper, so changing the result does not affect
    // the configured units.
    return AdsHelper::ads.Snapshot();
}

bool AndroidAdsManager::IsRewardedVideoReady(const std::string& placementName) {
    return AskPlacement("isRewardedVideoReady", placementName);
}
void AndroidAdsManager::LoadRewardVideo(const std::string& placementName) {
    SendPlacement("loadRewardVideo", placementName);
}
void AndroidAdsManager::ShowRewardedVideo(const std::string& placementName) {
    SendPlacement("showRewardedVideo", placementName);
}
bool AndroidAdsManager::IsInterstitialReady(const std::string& placementName) {
    return AskPlacement("isInterstitialReady", placementName);
}
void AndroidAdsManager::LoadInterstitial(const std::string& placementName) {
    SendPlacement("loadInterstitial", placementName);
}
void AndroidAdsManager::ShowInterstitial(const std::string& placementName) {
    SendPlacement("showInterstitial", placementName);
}
void AndroidAdsManager::ShowBanner(const std::string& placementName) {
    SendPlacement("showBanner", placementName);
}
void AndroidAdsManager::RemoveBanner(const std::string& placementName) {
    SendPlacement("removeBanner", placementName);
}
void AndroidAdsManager::LoadOfferWall(const std::string& placementName) {
    SendPlacement("loadOfferWall", placementName);
}
bool AndroidAdsManager::IsOfferWallReady(const std::string& placementName) {
    return AskPlacement("isOfferWallReady", placementName);
}
void AndroidAdsManager::ShowOfferWall(const std::string& placementName) {
    SendPlacement("showOfferWall", placementName);
}
void AndroidAdsManager::ShowNativeAd(const std::string& placementName,
                                     const TaviNativeAdViewAttributes& attributes) {
    // The attributes cross to Java as JSON text. ToJson runs inside the guarded function, together
    // with the call.
    GuardedNativeCall("showNativeAd",
                      [&] { m_sdkManager.Call("showNativeAd", placementName, attributes.ToJson()); });
}
void AndroidAdsManager::RemoveNativeAd(const std::string& placementName) {
    SendPlacement("removeNativeAd", placementName);
}
int AndroidAdsManager::GetCreditedValue(const std::string& placementName) {
    // As 0 is also the fallback, it does not prove that nothing was credited.
    return GuardedNativeCall("getCreditedValue", 0,
                             [&] { return m_sdkManager.Call<int32_t>("getCreditedValue", placementName); });
}
void AndroidAdsManager::SetUserId(const std::string& userId) {
    GuardedNativeCall("setUserId", [&] { m_sdkManager.Call("setUserId", userId); });
}

}  // namespace Tavi::Sdk
