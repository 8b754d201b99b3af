/*
 * Stands in for an ad SDK by answering each operation with a fixed series of reports. Every
 * operation goes through Report into the base class's queue, so the hold rule, the reloads and the
 * dispatch work as they do with a real SDK.
 */
#include "game/SDKBridge/Ads/DefaultAdsBridge.hpp"

namespace SDKBridge::Ads {

using S = BridgeAdState;
using T = BridgeAdType;

void DefaultAdsBridge::Report(BridgeAdType adType, const std::string& placement,
                              std::initializer_list<BridgeAdState> states) {
    // The order of the list is the order in which listeners receive the states.
    for (const BridgeAdState state : states) {
        EnqueueAdState(AdsStateMessage(adType, state, placement, 0, ""));
    }
}

void DefaultAdsBridge::LoadRewardedVideo(const std::string& placement, const std::optional<AdSettings>&) {
    Report(T::RewardedVideo, placement, {S::Ready});
}

bool DefaultAdsBridge::IsRewardedVideoReady(const std::string&) const {
    return true;
}

void DefaultAdsBridge::ShowRewardedVideo(const std::string& placement, const std::optional<AdSettings>&) {
    // Rewarded must precede Closed: the close then finds the reward noted and is queued at once,
    // where the other order would start the hold timer.
    Report(T::RewardedVideo, placement, {S::Opened, S::Shown, S::Playended, S::Rewarded, S::Closed});
}

void DefaultAdsBridge::LoadInterstitial(const std::string& placement, const std::optional<AdSettings>&) {
    Report(T::Interstitial, placement, {S::Ready});
}

bool DefaultAdsBridge::IsInterstitialReady(const std::string&) const {
    return true;
}

void DefaultAdsBridge::ShowInterstitial(const std::string& placement, const std::optional<AdSettings>&) {
    Report(T::Interstitial, placement, {S::Opened, S::Shown, S::Playended, S::Closed});
}

void DefaultAdsBridge::ShowBanner(const std::string& placement, const std::optional<AdSettings>&) {
    Report(T::Banner, placement, {S::Opened, S::Shown});
}

void DefaultAdsBridge::RemoveBanner(const std::string& placement) {
    Report(T::Banner, placement, {S::Closed});
}

void DefaultAdsBridge::LoadNative(const std::string& placement, const std::optional<AdSettings>&) {
    Report(T::Native, placement, {S::Ready});
}

// With this false, ShowAd never gets as far as ShowNative, while LoadAds always calls LoadNative.
bool DefaultAdsBridge::IsNativeReady(const std::string&) const {
    return false;
}

void DefaultAdsBridge::ShowNative(const std::string& placement, const std::optional<AdSettings>&) {
    Report(T::Native, placement, {S::Opened, S::Shown});
}

void DefaultAdsBridge::RemoveNative(const std::string& placement) {
    // The dispatch answers this Closed with a load, and as native ads are never ready, a Ready
    // report follows in the same dispatch.
    Report(T::Native, placement, {S::Closed});
}

}  // namespace SDKBridge::Ads
