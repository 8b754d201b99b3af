/*
 * Decides at the end of a round whether the player gets a forced ad, and of which kind. Apply
 * updates the stored round count, asks IsDue, then hands over to the rewarded video or the
 * interstitial. A video that is not ready falls through to the interstitial, so one call can trace
 * both kinds. The two share the stored count, which is set back to zero just where an ad is shown.
 */
#include "game/Movie/UI/Common/PassLevelAdRule.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "game/Movie/ABTest/ABTestManager.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/SDK/Ads/AdsHelper.hpp"
#include "game/Movie/Util/EventAnalysisUtil.hpp"
#include "game/Movie/Util/EventArgs.hpp"
#include "game/Movie/Util/EventKeys.hpp"
#include "game/SDKBridge/Bridge.hpp"

namespace Movie::UI::Common {
namespace {

using ABTest::ABTestManager;
using SDKBridge::Ads::BridgeAdType;
using SDKBridge::Event::EventPlatform;
using Util::CommonAdArgs;
using Util::EventAnalysisUtil;
using Util::EventKeys;

constexpr const char* kForcedVideoPlacement = "ad_common";
constexpr const char* kInterstitialPlacement = "ad_int";

void Trace(const char* event, const char* placement) {
    EventAnalysisUtil::TraceVEvent(event, CommonAdArgs(placement), EventPlatform::All);
}

// A missing bridge counts as "not ready", so the callers take their failure path instead of using
// a null pointer.
bool IsReady(const char* placement, BridgeAdType type) {
    const SDKBridge::Bridge* bridge = SDKBridge::Bridge::Instance();
    return bridge != nullptr && bridge->IsAdReady(placement, type);
}

}  // namespace

bool PassLevelAdRule::IsDue(int32_t passLevelCount, int32_t questionId, bool countsRounds) {
    if (countsRounds) {
        // Tested with >= because the count stays when no ad was ready: after a miss at 5, the next
        // round gives 6 and is still due.
        return passLevelCount >= kRoundsPerAd;
    }
    // Question 10 gives 5 % 5 = 0 and is due; 12 gives 7 % 5 = 2 and is not. Question 5 gives 0
    // and is due too.
    return (questionId - 5) % kRoundsPerAd == 0;
}

void PassLevelAdRule::Apply() {
    if (!LocalStorage::PassLevelRv()) {
        const int32_t counted = LocalStorage::PassLevelCount() + 1;
        LocalStorage::PassLevelCount.Set(counted);
        Engine::Log::Warning("PassLevelCount" + std::to_string(counted));
    }
    // Cleared on every call, so one rewarded video exempts a single round from the count.
    LocalStorage::PassLevelRv.Set(false);

    const ABTestManager& ab = ABTestManager::Instance();
    if (!IsDue(LocalStorage::PassLevelCount(), LocalStorage::ScbQuestionId().Value(),
               ab.ABTest(ABTestManager::PASS_AD_TYPE))) {
        return;
    }
    if (ab.ABTest(ABTestManager::AD_TYPE)) {
        ShowForcedVideo();
    } else {
        ShowInterstitial();
    }
}

void PassLevelAdRule::ShowForcedVideo() {
    Trace(EventKeys::CUS_AD_RV_FORCE_VIEW, kForcedVideoPlacement);
    if (IsReady(kForcedVideoPlacement, BridgeAdType::RewardedVideo)) {
        Engine::Log::Warning("Show Pass RV");
        LocalStorage::PassLevelCount.Set(0);
        SDK::Ads::AdsHelper::Instance().ShowAd(kForcedVideoPlacement, BridgeAdType::RewardedVideo);
        Trace(EventKeys::CUS_AD_RV_FORCE_VIEW_SUCCESS, kForcedVideoPlacement);
        return;
    }
    Trace(EventKeys::CUS_AD_RV_FORCE_VIEW_FAIL, kForcedVideoPlacement);
    ShowInterstitial();
}

void PassLevelAdRule::ShowInterstitial() {
    Trace(EventKeys::CUS_AD_INT_VIEW_CLICK, kInterstitialPlacement);
    if (IsReady(kInterstitialPlacement, BridgeAdType::Interstitial)) {
        LocalStorage::PassLevelCount.Set(0);
        SDK::Ads::AdsHelper::Instance().ShowAd(kInterstitialPlacement, BridgeAdType::Interstitial);
        Trace(EventKeys::CUS_AD_INT_VIEW_SUCCESS, kInterstitialPlacement);
        return;
    }
    Trace(EventKeys::CUS_AD_INT_VIEW_FAIL, kInterstitialPlacement);
}

}  // namespace Movie::UI::Common
