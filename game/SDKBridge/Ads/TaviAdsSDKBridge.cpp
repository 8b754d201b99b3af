/*
 * Passes rewarded video and interstitial requests down to an SDK manager and turns that manager's
 * listener calls into queued ad state messages. Requests and queries fetch the manager through
 * Manager() on each call, so they test it for null every time. Reports travel the other way: each
 * listener method picks a state and calls Report, which adds the type and placement and hands the
 * message to EnqueueAdState. The constructor and destructor frame this exchange by setting and
 * clearing the manager's ad listener.
 */
#include "game/SDKBridge/Ads/TaviAdsSDKBridge.hpp"

#include "game/Tavi/Sdk/AdUnit.hpp"
#include "game/Tavi/Sdk/SdkManager.hpp"

namespace SDKBridge::Ads {

using Tavi::Sdk::AdType;
using Tavi::Sdk::AdUnit;

TaviAdsSDKBridge::TaviAdsSDKBridge() : TaviAdsSDKBridge(Tavi::Sdk::SdkManager::getInstance()) {}

// The manager is handed a bare this pointer, so the bridge has to stay at one address for as long
// as it listens.
TaviAdsSDKBridge::TaviAdsSDKBridge(Tavi::Sdk::SdkManager* sdkManager) : m_SdkManager(sdkManager) {
    if (sdkManager != nullptr) {
        sdkManager->SetAdListener(this);
    }
}

TaviAdsSDKBridge::~TaviAdsSDKBridge() {
    // Clears the listener only while it is still this bridge. If bridge B registers with the same
    // manager after bridge A, destroying A leaves B listening.
    if (Tavi::Sdk::SdkManager* manager = Manager(); manager != nullptr && manager->AdListener() == this) {
        manager->SetAdListener(nullptr);
    }
}

bool TaviAdsSDKBridge::IsInitialized() const {
    Tavi::Sdk::SdkManager* manager = Manager();
    return manager != nullptr && manager->IsAdsReady();
}

// The settings are left unnamed because the manager's call takes the placement alone; passing a
// rectangle or height has no effect here.
void TaviAdsSDKBridge::LoadRewardedVideo(const std::string& placement, const std::optional<AdSettings>&) {
    if (Tavi::Sdk::SdkManager* manager = Manager()) {
        manager->LoadRewardVideo(placement);
    }
}

bool TaviAdsSDKBridge::IsRewardedVideoReady(const std::string& placement) const {
    Tavi::Sdk::SdkManager* manager = Manager();
    // The null test must come first: the short circuit keeps a missing manager from being
    // dereferenced.
    return manager != nullptr && manager->IsRewardedVideoReady(placement);
}

void TaviAdsSDKBridge::ShowRewardedVideo(const std::string& placement, const std::optional<AdSettings>&) {
    if (Tavi::Sdk::SdkManager* manager = Manager()) {
        manager->ShowRewardedVideo(placement);
    }
}

void TaviAdsSDKBridge::LoadInterstitial(const std::string& placement, const std::optional<AdSettings>&) {
    if (Tavi::Sdk::SdkManager* manager = Manager()) {
        manager->LoadInterstitial(placement);
    }
}

bool TaviAdsSDKBridge::IsInterstitialReady(const std::string& placement) const {
    Tavi::Sdk::SdkManager* manager = Manager();
    return manager != nullptr && manager->IsInterstitialReady(placement);
}

void TaviAdsSDKBridge::ShowInterstitial(const std::string& placement, const std::optional<AdSettings>&) {
    if (Tavi::Sdk::SdkManager* manager = Manager()) {
        manager->ShowInterstitial(placement);
    }
}

// This adapter serves no banners or native ads through the bridge.
void TaviAdsSDKBridge::ShowBanner(const std::string&, const std::optional<AdSettings>&) {}
void TaviAdsSDKBridge::RemoveBanner(const std::string&) {}
void TaviAdsSDKBridge::LoadNative(const std::string&, const std::optional<AdSettings>&) {}
bool TaviAdsSDKBridge::IsNativeReady(const std::string&) const {
    return false;
}
void TaviAdsSDKBridge::ShowNative(const std::string&, const std::optional<AdSettings>&) {}
void TaviAdsSDKBridge::RemoveNative(const std::string&) {}

// This and the listener methods below only queue, so game code is not run from inside the
// manager's call.
void TaviAdsSDKBridge::Ready(const AdUnit& unit) {
    Report(unit, BridgeAdState::Ready);
}
void TaviAdsSDKBridge::Shown(const AdUnit& unit) {
    Report(unit, BridgeAdState::Shown);
}
void TaviAdsSDKBridge::Opened(const AdUnit& unit) {
    Report(unit, BridgeAdState::Opened);
}
void TaviAdsSDKBridge::Clicked(const AdUnit& unit) {
    Report(unit, BridgeAdState::Clicked);
}
void TaviAdsSDKBridge::Closed(const AdUnit& unit) {
    Report(unit, BridgeAdState::Closed);
}
// The code and text stop here, so two failures of one unit with different codes queue identical
// messages.
void TaviAdsSDKBridge::Error(const AdUnit& unit, int, const std::string&) {
    Report(unit, BridgeAdState::Error);
}
// The spelling is the listener interface's; since the header declares it override, renaming it on
// this side alone does not compile.
void TaviAdsSDKBridge::Rewared(const AdUnit& unit) {
    Report(unit, BridgeAdState::Rewarded);
}
void TaviAdsSDKBridge::Playended(const AdUnit& unit) {
    Report(unit, BridgeAdState::Playended);
}

BridgeAdType TaviAdsSDKBridge::TypeOf(AdType type) {
    // There is no default case, which lets a compiler warn when a new unit kind is not handled; a
    // value outside the enum also ends at Unknown.
    switch (type) {
        case AdType::rewarded:
            return BridgeAdType::RewardedVideo;
        case AdType::inter:
            return BridgeAdType::Interstitial;
        case AdType::banner:
            return BridgeAdType::Banner;
        case AdType::offerwall:
            return BridgeAdType::Offerwall;
        case AdType::native:
        case AdType::unknown:
            break;
    }
    return BridgeAdType::Unknown;
}

void TaviAdsSDKBridge::Report(const AdUnit& unit, BridgeAdState state) {
    // A rewarded unit named "shop" that reports Rewared is queued as RewardedVideo, Rewarded,
    // "shop", 0 and an empty message.
    EnqueueAdState(AdsStateMessage(TypeOf(unit.type), state, unit.name, 0, ""));
}

}  // namespace SDKBridge::Ads
