#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "game/SDKBridge/Ads/AdMessageListenner.hpp"
#include "game/SDKBridge/Ads/AdsStateMessage.hpp"
#include "game/SDKBridge/Ads/BridgeAdType.hpp"

namespace Engine {
class Button;
class ComponentRegistry;
}  // namespace Engine

namespace Movie::SDK::Ads {

// The "watch a video for the reward" button of the reward popups. A click shows the
// rewarded video "ad_common" and calls OnAdRewarded once the video has rewarded and
// closed; without a video it falls back to the interstitial "ad_int", which earns the
// reward when it closes; with neither it toasts "广告正在加载，请稍后尝试". A popup that
// wants no ad this time makes ShouldShowAd return false: the click then rewards at once.
//
// It listens to the bridge only while its ad is on screen (from the show to the close).
class AdsButton final : public Engine::Behaviour {
public:
    static constexpr const char* CARDGET = "ad_card";
    static constexpr const char* CARD_DOUBLE = "ad_carddoublereward";
    static constexpr const char* LEVELPASS_DOUBLE = "ad_leveldoublereward";
    static constexpr const char* RED_POCKET_BALL = "ad_airdrop";
    // What every click shows, and the fallback.
    static constexpr const char* kCommonPlacement = "ad_common";
    static constexpr const char* kFallbackPlacement = "ad_int";
    static constexpr const char* kNoAdToast = "广告正在加载，请稍后尝试";
    static constexpr float kClickSkipSeconds = 1.0f;

    // Set by the popup: called when the reward is earned.
    std::function<void()> OnAdRewarded;
    // Set by the popup: false gives the reward without an ad.
    std::function<bool()> ShouldShowAd;
    // After a fallback the button stays on interstitials.
    SDKBridge::Ads::BridgeAdType adType = SDKBridge::Ads::BridgeAdType::RewardedVideo;
    // A click sets it to "ad_common" before it asks for the ad.
    std::string adPlacement;

    // The button on the same object (nullptr without one), for popups that disable it.
    Engine::Button* Button() const { return m_Button.Get(); }
    // Registered with the bridge while an ad of this button is on screen.
    bool IsListening() const { return m_Listenner != nullptr; }

    void OnClick();
    void OnAdEnable();
    void OnAdDisable();
    void OnStateChanged(const SDKBridge::Ads::AdsStateMessage& message);
    // Reports the rewarded video to the server (not awaited).
    void rvPost(int32_t type);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Button> m_Button;
    SDKBridge::Ads::AdListennerToken m_Listenner;
    // Counts registrations and their ends: a callback of an older registration (one the
    // bridge still calls in the dispatch after it was replaced) is ignored.
    uint64_t m_listenSerial = 0;
    bool m_adRewarded = false;
};

void RegisterAdsButton(Engine::ComponentRegistry& registry);

}  // namespace Movie::SDK::Ads
