/*
 * Passes the bridge's operations on to the Ostra ads channel and puts the channel's messages into
 * the base class's report queue. Each operation looks the channel up anew through Controller();
 * without one, requests to the SDK are dropped and readiness is false. Native rectangles are
 * remembered by placement, because the reload after a close comes without settings.
 */
#include "game/SDKBridge/Ads/OstraAdsSDKBridge.hpp"

#include "game/Ostra/AdMessage.hpp"
#include "game/Ostra/AdsController.hpp"
#include "game/Ostra/OstraSDK.hpp"

namespace SDKBridge::Ads {

// The channel numbers its actions like the bridge's states.
static_assert(static_cast<int>(Ostra::AdAction::CLOSED) == static_cast<int>(BridgeAdState::Closed));
// ReceiveAdsMessage casts action numbers straight to states, so a mismatch has to stop the build.
// Closed and Rewarded matter most, as the base class's hold rule depends on them.
static_assert(static_cast<int>(Ostra::AdAction::REWARDED) == static_cast<int>(BridgeAdState::Rewarded));
static_assert(static_cast<int>(Ostra::AdAction::UNKNOWN) == static_cast<int>(BridgeAdState::Unknown));

OstraAdsSDKBridge::OstraAdsSDKBridge(Ostra::OstraSDK* sdk) : m_Sdk(sdk) {
    if (sdk != nullptr && sdk->ads) {
        // The handler captures this bridge by plain pointer, so the subscription must not outlive
        // it. Without an SDK or its ads channel nothing is subscribed.
        m_Subscription =
            sdk->ads->messageActionReceiver.Add([this](const Ostra::AdMessage& m) { ReceiveAdsMessage(m); });
    }
}

OstraAdsSDKBridge::~OstraAdsSDKBridge() {
    // Runs before the members and the base class are destroyed, so the handler is disconnected
    // while the queue it fills still exists.
    m_Subscription.Disconnect();
}

const Ostra::AdsController* OstraAdsSDKBridge::Controller() const {
    const Ostra::OstraSDK* sdk = m_Sdk.Get();
    return sdk != nullptr ? sdk->ads.get() : nullptr;
}

bool OstraAdsSDKBridge::IsInitialized() const {
    const Ostra::AdsController* ads = Controller();
    // A channel that exists but has not finished its initialisation successfully still counts as
    // not initialised, which makes IsAdReady false for every type.
    return ads != nullptr && ads->IsInitSuccessful();
}

void OstraAdsSDKBridge::LoadRewardedVideo(const std::string& placement, const std::optional<AdSettings>&) {
    if (const Ostra::AdsController* ads = Controller()) {
        ads->LoadRewardedVideo(placement);
    }
}

bool OstraAdsSDKBridge::IsRewardedVideoReady(const std::string& placement) const {
    const Ostra::AdsController* ads = Controller();
    return ads != nullptr && ads->IsRewardedVideoReady(placement);
}

void OstraAdsSDKBridge::ShowRewardedVideo(const std::string& placement, const std::optional<AdSettings>&) {
    if (const Ostra::AdsController* ads = Controller()) {
        ads->ShowRewardedVideo(placement);
    }
}

void OstraAdsSDKBridge::LoadInterstitial(const std::string& placement, const std::optional<AdSettings>&) {
    if (const Ostra::AdsController* ads = Controller()) {
        ads->LoadInterstitial(placement);
    }
}

bool OstraAdsSDKBridge::IsInterstitialReady(const std::string& placement) const {
    const Ostra::AdsController* ads = Controller();
    return ads != nullptr && ads->IsInterstitialReady(placement);
}

void OstraAdsSDKBridge::ShowInterstitial(const std::string& placement, const std::optional<AdSettings>&) {
    if (const Ostra::AdsController* ads = Controller()) {
        ads->ShowInterstitial(placement);
    }
}

void OstraAdsSDKBridge::ShowBanner(const std::string& placement, const std::optional<AdSettings>& settings) {
    const Ostra::AdsController* ads = Controller();
    if (ads == nullptr) {
        return;
    }
    if (settings) {
        // Settings built from a native rectangle carry a banner height of 0, and that 0 is passed
        // on as it is.
        ads->ShowBanner(placement, settings->bannerHeight);
    } else {
        ads->ShowBanner(placement);
    }
}

void OstraAdsSDKBridge::RemoveBanner(const std::string& placement) {
    if (const Ostra::AdsController* ads = Controller()) {
        ads->RemoveBanner(placement);
    }
}

void OstraAdsSDKBridge::LoadNative(const std::string& placement, const std::optional<AdSettings>& settings) {
    if (settings) {
        // Stored before the channel is looked up, so the rectangle is kept even if no load can
        // start now. A later one for the same placement replaces it.
        m_NativeAdSettings.insert_or_assign(placement, *settings);
    }
    const auto kept = m_NativeAdSettings.find(placement);
    const Ostra::AdsController* ads = Controller();
    // A placement that was never given a rectangle is not loaded at all.
    if (kept == m_NativeAdSettings.end() || ads == nullptr) {
        return;
    }
    const NativeRect& rect = kept->second.nativeRect;
    // The order here is left, right, top, bottom, unlike the AdSettings constructor.
    // AdSettings(10, 110, 0, 300) arrives as 0, 300, 10, 110.
    ads->loadNativeAd(placement, "", rect.left, rect.right, rect.top, rect.bottom);
}

bool OstraAdsSDKBridge::IsNativeReady(const std::string& placement) const {
    const Ostra::AdsController* ads = Controller();
    return ads != nullptr && ads->isNativeAdReady(placement, "");
}

// Settings are ignored because the rectangle was already handed over by LoadNative.
void OstraAdsSDKBridge::ShowNative(const std::string& placement, const std::optional<AdSettings>&) {
    if (const Ostra::AdsController* ads = Controller()) {
        ads->showNativeAd(placement, "");
    }
}

void OstraAdsSDKBridge::RemoveNative(const std::string& placement) {
    if (const Ostra::AdsController* ads = Controller()) {
        ads->removeNativeAd(placement, "");
    }
    // Queued by the bridge itself, with or without a channel, so that listeners registered for
    // Native hear of the close and the dispatch asks for the next load. The channel's own native
    // reports carry the Offerwall type, which matches neither.
    EnqueueAdState(AdsStateMessage(BridgeAdType::Native, BridgeAdState::Closed, placement, 0, ""));
}

// May run on an SDK thread, so it only queues; listeners are called later, from Update. Type and
// action numbers outside the enums are kept unchanged, and the name functions print them as
// digits.
void OstraAdsSDKBridge::ReceiveAdsMessage(const Ostra::AdMessage& message) {
    EnqueueAdState(AdsStateMessage(static_cast<BridgeAdType>(message.type),
                                   static_cast<BridgeAdState>(message.action), message.adPlacement,
                                   message.errorCode, message.errorMessage));
}

}  // namespace SDKBridge::Ads
