/*
 * Decides which ads may be shown and reacts to what the bridge reports about them. The first
 * Instance() call builds the helper, and Start registers the listener and launches the preload as
 * a detached task. ShowAd passes requests on to the bridge, holding interstitials to the
 * cool-downs. Reports come back through OnAdMessage, which stores the show times that
 * ShouldShowInterAd later reads, so a cool-down runs from the reported showing and not from the
 * request.
 */
#include "game/Movie/SDK/Ads/AdsHelper.hpp"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/task/Delay.hpp"
#include "game/Movie/SDK/Ads/AdsConfig.hpp"
#include "game/Movie/Util/EventAnalysisUtil.hpp"
#include "game/OrlinFramework/Audio/AudioManager.hpp"
#include "game/OrlinFramework/SingletonResets.hpp"
#include "game/SDKBridge/Bridge.hpp"

namespace Movie::SDK::Ads {
namespace {

using SDKBridge::Bridge;
using SDKBridge::Ads::AdSettings;
using SDKBridge::Ads::AdsStateMessage;
using SDKBridge::Ads::BridgeAdState;
using SDKBridge::Ads::BridgeAdType;
using Util::EventKeys;

// Narrowed to float to match the stored show times. At 100,000 seconds a float still resolves
// 1/128 of a second, which is ample for cool-downs in whole seconds.
float Now() {
    return static_cast<float>(Engine::Time::realtimeSinceStartup());
}

bool IsFullScreen(BridgeAdType type) {
    return type == BridgeAdType::Interstitial || type == BridgeAdType::RewardedVideo;
}

// The bridge while it exists; ad calls without it are dropped with an error.
Bridge* RequireBridge(const char* what) {
    Bridge* bridge = Bridge::Instance();
    if (bridge == nullptr) {
        Engine::Log::Error(std::string("AdsHelper: no SDK bridge for ") + what);
    }
    return bridge;
}

void Trace(const char* key, const std::string& placement) {
    Util::EventAnalysisUtil::TraceVEvent(key, Util::CommonAdArgs(placement),
                                         SDKBridge::Event::EventPlatform::All);
}

// Full width of the bottom 450/1280 of the screen, in single precision as the SDK side
// expects it (a 1080 x 2340 screen: top 1518, bottom 2340).
AdSettings BottomNativeSettings(int32_t width, int32_t height) {
    // For a height of 2340 the band is 822.66, which the cast truncates to 822, giving the top
    // edge 2340 - 822 = 1518.
    const float band = static_cast<float>(height) / 1280.0f * 450.0f;
    return AdSettings(height - static_cast<int32_t>(band), height, 0, width);
}

}  // namespace

AdsHelper::AdsHelper() {
    OrlinFramework::SingletonResets::Add([this] { ForgetForTests(); });
    Start();
}

AdsHelper& AdsHelper::Instance() {
    AdsHelper& helper = CSharpSingleton<AdsHelper>::Instance();
    // If there was no bridge when the constructor ran, m_started is still false, and each later
    // call tries again until Start succeeds.
    if (!helper.m_started) {
        helper.Start();
    }
    return helper;
}

// Returns before setting m_started when there is no bridge, which is what allows the retry in
// Instance(). Once set, the flag keeps Instance() from registering a second listener or starting a
// second preload.
void AdsHelper::Start() {
    Bridge* bridge = RequireBridge("its listener");
    if (bridge == nullptr) {
        return;
    }
    m_started = true;
    m_listener = bridge->RegesterAdState("", BridgeAdType::Unknown,
                                         [this](const AdsStateMessage& message) { OnAdMessage(message); });
    PreLoadAds().Forget();
}

void AdsHelper::ForgetForTests() {
    // The bridge that held the listener is gone with the test's scenes; the preload's
    // wait ends with the scheduler's reset.
    m_started = false;
    m_listener.reset();
    m_lastInterAdShowTime = 0;
    m_lastRvAdShowTime = 0;
    LastBannerAdShowTime = 0;
}

float AdsHelper::m_lastAdShowTime() const {
    return std::max(m_lastInterAdShowTime, m_lastRvAdShowTime);
}

// Returns nothing to the caller, so a refused interstitial shows only as a missing ad. The log
// line comes before the checks and therefore appears for refused requests too.
void AdsHelper::ShowAd(const std::string& placement, BridgeAdType type) {
    Engine::Log::Info("Show " + SDKBridge::Ads::BridgeAdTypeName(type) + " AD " + placement);
    if (type == BridgeAdType::Interstitial) {
        if (!ShouldShowInterAd()) {
            return;
        }
    } else if (type != BridgeAdType::RewardedVideo) {
        return;
    }
    if (Bridge* bridge = RequireBridge("ShowAd")) {
        bridge->ShowAd(placement, type);
    }
}

bool AdsHelper::ShouldShowInterAd() const {
    const AdsConfig& config = AdsConfig::Instance();
    if (config.PublicAdCdTime == 0 && config.InterAdCdTime == 0) {
        return true;
    }
    // Say the public limit is 30, the interstitial limit 60, the last interstitial was at 100 and
    // the last video at 150. At 170 the public check refuses (20 < 30); at 185 both pass (35 and
    // 85). Reaching a limit exactly is enough. Show times start at 0, so nonzero limits also hold
    // interstitials back just after the app starts.
    const float now = Now();
    if (now - m_lastAdShowTime() < static_cast<float>(config.PublicAdCdTime)) {
        return false;
    }
    return now - m_lastInterAdShowTime >= static_cast<float>(config.InterAdCdTime);
}

void AdsHelper::ShowNativeAd(const std::string& placement) {
    if (Bridge* bridge = RequireBridge("ShowNativeAd")) {
        bridge->ShowAd(placement, BridgeAdType::Native);
    }
    // ShouldShowInterAd() does not read this time, so native ads never delay an interstitial.
    LastBannerAdShowTime = Now();
}

void AdsHelper::RemoveNativeAd(const std::string& placement) {
    if (Bridge* bridge = RequireBridge("RemoveNativeAd")) {
        bridge->CloseAd(placement, BridgeAdType::Native);
    }
    LastBannerAdShowTime = 0;
}

// The placement is ignored because cool-downs are kept per ad type. Banner and native ads leave
// both times unchanged.
void AdsHelper::RecordAdShowTime(const std::string&, BridgeAdType type) {
    if (type == BridgeAdType::RewardedVideo) {
        m_lastRvAdShowTime = Now();
    } else if (type == BridgeAdType::Interstitial) {
        m_lastInterAdShowTime = Now();
    }
}

Engine::Task<> AdsHelper::PreLoadAds() {
    // A missing bridge counts as not ready, so the wait goes on instead of failing.
    const std::function<bool()> sdkReady = [] {
        const Bridge* bridge = Bridge::Existing();
        return bridge != nullptr && bridge->IsAdsInitialized();
    };
    Engine::Task<> initialised = Engine::WaitUntil(sdkReady);
    co_await initialised;

    struct Load {
        const char* placement;
        BridgeAdType type;
    };
    std::vector<Load> loads;
    for (const char* placement : kRewardedPlacements) {
        loads.push_back({placement, BridgeAdType::RewardedVideo});
    }
    for (const char* placement : kInterstitialPlacements) {
        loads.push_back({placement, BridgeAdType::Interstitial});
    }
    // The pause follows each load, including the last. With six rewarded and two interstitial
    // placements, the loads start about 0, 3, ... 21 seconds after the SDK is ready, and the
    // native one at about 24.
    for (const Load& load : loads) {
        // Fetched again on each pass, because the bridge may have gone during the pause; a pointer
        // kept across the co_await could dangle.
        Bridge* bridge = Bridge::Existing();
        if (bridge == nullptr) {
            co_return;  // the run is ending
        }
        bridge->LoadAd(load.placement, load.type);
        Engine::Task<> spacing = Engine::Delay(kPreloadSpacingSeconds);
        co_await spacing;
    }

    const int32_t height = Engine::Screen::height();
    Engine::Log::Info(Engine::Format("height:{0}", height));
    if (Bridge* bridge = Bridge::Existing()) {
        bridge->LoadAd(kNativePlacement, BridgeAdType::Native,
                       BottomNativeSettings(Engine::Screen::width(), height));
    }
}

void AdsHelper::OnAdMessage(const AdsStateMessage& message) {
    const BridgeAdType type = message.adType;
    switch (message.adState) {
        case BridgeAdState::Shown:
            RecordAdShowTime(message.placement, type);
            // A view is traced under the general key and then under the key of its type. A
            // rewarded video sends AF_AD_VIEW and AF_AD_VIEW_RV; a type without its own key sends
            // only the first.
            Trace(EventKeys::AF_AD_VIEW, message.placement);
            switch (type) {
                case BridgeAdType::Banner:
                    Trace(EventKeys::AF_AD_VIEW_BANNER, message.placement);
                    break;
                case BridgeAdType::Interstitial:
                    Trace(EventKeys::AF_AD_VIEW_INT, message.placement);
                    break;
                case BridgeAdType::RewardedVideo:
                    Trace(EventKeys::AF_AD_VIEW_RV, message.placement);
                    break;
                case BridgeAdType::Native:
                    Trace(EventKeys::AF_AD_VIEW_NATIVE, message.placement);
                    break;
                default:
                    break;
            }
            break;
        case BridgeAdState::Opened:
            if (IsFullScreen(type)) {
                MuteForFullScreenAd();
            }
            break;
        case BridgeAdState::Clicked:
            Trace(EventKeys::AF_AD_CLICK, message.placement);
            switch (type) {
                case BridgeAdType::Banner:
                    Trace(EventKeys::AF_AD_CLICKS_BANNER, message.placement);
                    break;
                case BridgeAdType::Interstitial:
                    Trace(EventKeys::AF_AD_CLICK_INT, message.placement);
                    break;
                case BridgeAdType::RewardedVideo:
                    Trace(EventKeys::AF_AD_CLICK_RV, message.placement);
                    break;
                case BridgeAdType::Native:
                    Trace(EventKeys::AF_AD_CLICKS_NATIVE, message.placement);
                    break;
                default:
                    break;
            }
            break;
        case BridgeAdState::Closed:
            // Uses the same type test as Opened, so each kind of ad that mutes the game also
            // unmutes it. A closing banner or native ad must not lift the mute.
            if (IsFullScreen(type)) {
                RestoreAfterFullScreenAd();
            }
            break;
        // Rewarded is not handled here; paying out is left to the button that registered for the
        // ad.
        default:
            break;
    }
}

void AdsHelper::MuteForFullScreenAd() {
    OrlinFramework::Audio::AudioManager* audio = OrlinFramework::Audio::AudioManager::Instance();
    if (audio == nullptr) {
        return;
    }
    audio->SetMuted(true);
}

void AdsHelper::RestoreAfterFullScreenAd() {
    OrlinFramework::Audio::AudioManager* audio = OrlinFramework::Audio::AudioManager::Instance();
    if (audio == nullptr) {
        return;
    }
    // Nothing is remembered from before the ad: the close simply sets the override to false.
    audio->SetMuted(false);
}

}  // namespace Movie::SDK::Ads
