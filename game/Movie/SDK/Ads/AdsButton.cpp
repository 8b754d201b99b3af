/*
 * Turns a click into a reward, with or without an ad in between. OnClick either rewards at once,
 * picks the rewarded video, or falls back to the interstitial. For an ad it calls OnAdEnable
 * before ShowAd, so the listener is in place when the first report comes. The bridge's messages
 * then reach OnStateChanged, which pays out on the close and ends the registration through
 * OnAdDisable. m_listenSerial ties each callback to the registration that created it.
 */
#include "game/Movie/SDK/Ads/AdsButton.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/SDK/Ads/AdsHelper.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/UI/Common/UIToastPopup.hpp"
#include "game/Movie/UI/CommonUIController.hpp"
#include "game/OrlinFramework/UI/UIExtensionReactive.hpp"
#include "game/SDKBridge/Bridge.hpp"

namespace Movie::SDK::Ads {

using SDKBridge::Bridge;
using SDKBridge::Ads::AdsStateMessage;
using SDKBridge::Ads::BridgeAdState;
using SDKBridge::Ads::BridgeAdType;

void AdsButton::Awake() {
    m_Button = GetComponent<Engine::Button>();
    // Without a button no click listener is added and Button() keeps returning nullptr.
    if (!m_Button) {
        Engine::Log::Error("AdsButton on '" + sceneObject()->name() + "' has no button to take clicks");
        return;
    }
    OrlinFramework::UI::UIExtensionReactive::AddButtonClickListenner(
        m_Button.Get(), [this] { OnClick(); }, this, kClickSkipSeconds);
}

void AdsButton::OnDestroy() {
    // A popup closed while its ad plays: the report must not reach a destroyed button.
    OnAdDisable();
}

void AdsButton::OnClick() {
    adPlacement = kCommonPlacement;
    // An unset ShouldShowAd means the ad is wanted. The test for it must come first, since calling
    // an empty std::function throws.
    if (ShouldShowAd && !ShouldShowAd()) {
        if (OnAdRewarded) {
            OnAdRewarded();
        }
        return;
    }
    Bridge* bridge = Bridge::Instance();
    if (bridge == nullptr) {
        Engine::Log::Error("AdsButton: no SDK bridge");
        return;
    }
    if (bridge->IsAdReady(adPlacement, adType)) {
        OnAdEnable();
        AdsHelper::Instance().ShowAd(adPlacement, adType);
        return;
    }
    if (!bridge->IsAdReady(kFallbackPlacement, BridgeAdType::Interstitial)) {
        UI::Common::UIToastPopup::Show(kNoAdToast);
        return;
    }
    // Both fields change before OnAdEnable because it registers under them, and OnStateChanged
    // later reads adType to decide whether the close alone earns the reward.
    adType = BridgeAdType::Interstitial;
    adPlacement = kFallbackPlacement;
    OnAdEnable();
    AdsHelper::Instance().ShowAd(adPlacement, adType);
}

void AdsButton::OnAdEnable() {
    Bridge* bridge = Bridge::Instance();
    if (bridge == nullptr) {
        return;
    }
    // A second click while the first ad's registration is still open (an interstitial
    // the cool-down refused never closes) replaces it: one close, one reward.
    OnAdDisable();
    const Engine::Ref<AdsButton> self(this);
    // On a new button the serial goes from 0 to 1 in OnAdDisable and to 2 here. The callback keeps
    // 2 and ignores its messages once another enable or disable moves the count.
    const uint64_t serial = ++m_listenSerial;
    m_Listenner =
        bridge->RegesterAdState(adPlacement, adType, [self, serial](const AdsStateMessage& message) {
            // The bridge ends a registration only after its next dispatch: a replaced one
            // would otherwise close and reward a second time.
            AdsButton* button = self.Get();
            if (button != nullptr && button->m_listenSerial == serial) {
                button->OnStateChanged(message);
            }
        });
}

// Without an open registration this only clears the reward flag and advances the serial. The token
// is dropped even when no bridge is left, so IsListening() turns false either way.
void AdsButton::OnAdDisable() {
    m_adRewarded = false;
    ++m_listenSerial;
    if (m_Listenner) {
        if (Bridge* bridge = Bridge::Existing()) {
            bridge->UnRegisterAdState(m_Listenner);
        }
        m_Listenner.reset();
    }
}

// Rewarded only sets a flag; the payout waits for Closed, so a video closed without Rewarded gives
// nothing. A Rewarded that arrives after Closed is ignored, because the serial has moved on by
// then.
void AdsButton::OnStateChanged(const AdsStateMessage& message) {
    if (message.adState == BridgeAdState::Rewarded) {
        m_adRewarded = true;
        return;
    }
    if (message.adState != BridgeAdState::Closed) {
        return;
    }
    Engine::Log::Warning("================ RV Reward Close");
    if (adType == BridgeAdType::RewardedVideo) {
        if (m_adRewarded) {
            Engine::Log::Warning("================ RV Reward 视频广告");
            LocalStorage::PassLevelRv.Set(true);
            LocalStorage::PassLevelCount.Set(0);
            if (OnAdRewarded) {
                OnAdRewarded();
            }
            rvPost(0);
        }
    } else {
        Engine::Log::Warning("================ RV Reward 全屏广告");
        LocalStorage::PassLevelRv.Set(true);
        LocalStorage::PassLevelCount.Set(0);
        if (OnAdRewarded) {
            OnAdRewarded();
        }
    }
    // Must stay after the payout, since it clears the m_adRewarded flag tested above.
    OnAdDisable();
}

// Within this class only a rewarded video that paid out gets here; the interstitial path sends no
// report.
void AdsButton::rvPost(int32_t type) {
    Server::ServerManager::RewardVideoPost(type).Forget();
    // A watched video may complete today's clock-in.
    if (Movie::UI::CommonUIController* mainScreen = Movie::UI::CommonUIController::Instance()) {
        mainScreen->InitCheckInBtn(0);
    }
}

// Maps the ad type names to their values and registers the two data fields by name. The two
// callbacks are not registered; popups assign them at run time.
void RegisterAdsButton(Engine::ComponentRegistry& registry) {
    registry.RegisterEnum<BridgeAdType>({{"Banner", BridgeAdType::Banner},
                                         {"Interstitial", BridgeAdType::Interstitial},
                                         {"RewardedVideo", BridgeAdType::RewardedVideo},
                                         {"Native", BridgeAdType::Native},
                                         {"Offerwall", BridgeAdType::Offerwall},
                                         {"Button", BridgeAdType::Button},
                                         {"Unknown", BridgeAdType::Unknown}});
    registry.Register<AdsButton>("Movie.SDK.Ads.AdsButton")
        .Field("adType", &AdsButton::adType)
        .Field("adPlacement", &AdsButton::adPlacement);
}

}  // namespace Movie::SDK::Ads
