#pragma once

#include <string>

#include "engine/task/Task.hpp"
#include "game/OrlinFramework/CSharpSingleton.hpp"
#include "game/SDKBridge/Ads/AdMessageListenner.hpp"
#include "game/SDKBridge/Ads/AdsStateMessage.hpp"
#include "game/SDKBridge/Ads/BridgeAdType.hpp"

namespace Movie::SDK::Ads {

// The game's ad policy over the SDK bridge. Created on the start-up's first frame, right
// after the bridge: it preloads every placement once the SDK is ready, refuses
// interstitials inside the cool-downs of AdsConfig, mutes the game while a full-screen
// ad is open, and reports every ad view and click to analytics.
//
// Times are seconds since the app started on the real-time clock (the game's time scale
// does not stretch a cool-down). Main thread only.
class AdsHelper final : public OrlinFramework::CSharpSingleton<AdsHelper> {
public:
    // Rewarded videos loaded in this order, 3 seconds of game time apart; "ad_common" is
    // the one every ad button shows.
    static constexpr const char* kRewardedPlacements[] = {
        "ad_common", "ad_card", "ad_targetreword", "ad_carddoublereward", "ad_leveldoublereward",
        "ad_airdrop"};
    // Interstitials loaded after them; "ad_int" is the ad buttons' fallback.
    static constexpr const char* kInterstitialPlacements[] = {"ad_abovefold", "ad_int"};
    // The native ad loaded last, across the bottom 450/1280 of the screen.
    static constexpr const char* kNativePlacement = "ad_native";
    static constexpr double kPreloadSpacingSeconds = 3.0;

    // The helper of the run; the first use creates it, which registers its listener for
    // every ad report and starts PreLoadAds.
    static AdsHelper& Instance();

    // Logs "Show <type> AD <placement>". An interstitial is shown (if ready) only when
    // ShouldShowInterAd() allows it, a rewarded video (if ready) always; other types are
    // not shown from here.
    void ShowAd(const std::string& placement, SDKBridge::Ads::BridgeAdType type);
    // False inside the cool-downs: PublicAdCdTime since the last interstitial or
    // rewarded video, InterAdCdTime since the last interstitial. Both 0: always true.
    bool ShouldShowInterAd() const;
    // The native ad of the placement through the bridge (when ready), noting the time.
    void ShowNativeAd(const std::string& placement);
    void RemoveNativeAd(const std::string& placement);
    bool ShouldShowNativeAd() const { return true; }
    // Notes now as the show time of that type (rewarded video or interstitial).
    void RecordAdShowTime(const std::string& placement, SDKBridge::Ads::BridgeAdType type);
    // Waits for the SDK, then loads every placement once (the bridge reloads after a
    // close or an error). Started by the constructor.
    Engine::Task<> PreLoadAds();

    // The later of the last interstitial and the last rewarded video.
    float m_lastAdShowTime() const;
    float lastInterAdShowTime() const { return m_lastInterAdShowTime; }
    float lastRvAdShowTime() const { return m_lastRvAdShowTime; }

    // When a native ad was last shown through ShowNativeAd; 0 after RemoveNativeAd.
    float LastBannerAdShowTime = 0;

private:
    friend class OrlinFramework::CSharpSingleton<AdsHelper>;
    AdsHelper();

    // Registers the listener and starts the preload. A test world's reset (which takes
    // the bridge away) makes the next Instance() do it again, as on a fresh start.
    void Start();
    void ForgetForTests();
    void OnAdMessage(const SDKBridge::Ads::AdsStateMessage& message);
    // Mutes the audio manager (a transient override, never stored) while a full-screen
    // ad is open, and lifts it when the ad closes.
    void MuteForFullScreenAd();
    void RestoreAfterFullScreenAd();

    float m_lastInterAdShowTime = 0;
    float m_lastRvAdShowTime = 0;
    bool m_started = false;
    SDKBridge::Ads::AdListennerToken m_listener;
};

}  // namespace Movie::SDK::Ads
