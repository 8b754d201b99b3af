/*
 * Polls each frame until a native ad is ready, shows it once and removes it when the component is
 * destroyed. shouldShowAd switches both halves off, and m_NativeShowed ends the polling.
 */
#include "game/Movie/Redeem/UIPopupAdsArea.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "game/Movie/SDK/Ads/AdsHelper.hpp"
#include "game/Movie/Util/EventAnalysisUtil.hpp"
#include "game/SDKBridge/Bridge.hpp"

namespace Movie::Redeem {

void UIPopupAdsArea::Update() {
    if (!shouldShowAd || m_NativeShowed) {
        return;
    }
    SDKBridge::Bridge* bridge = SDKBridge::Bridge::Instance();
    // A missing bridge counts as not ready, so the check simply repeats on the next frame.
    if (bridge == nullptr || !bridge->IsAdReady(NativePlacement, SDKBridge::Ads::BridgeAdType::Native)) {
        return;
    }
    // Reached once per shown ad, because the flag set below makes later frames return early.
    Util::EventAnalysisUtil::TraceVEvent(Util::EventKeys::AF_AD_VIEW_NATIVE,
                                         Util::CommonAdArgs(NativePlacement),
                                         SDKBridge::Event::EventPlatform::All);
    m_NativeShowed = true;
    Engine::Log::Warning("============  ShowNativeAd ");
    SDK::Ads::AdsHelper::Instance().ShowNativeAd(NativePlacement);
}

void UIPopupAdsArea::OnDestroy() {
    // Tests the switch and not m_NativeShowed, so the removal is also requested when no ad became
    // ready in time.
    if (shouldShowAd) {
        Engine::Log::Warning("============  RemoveNativeAd ");
        m_NativeShowed = false;
        SDK::Ads::AdsHelper::Instance().RemoveNativeAd(NativePlacement);
    }
    UIBase::OnDestroy();
}

void RegisterUIPopupAdsArea(Engine::ComponentRegistry& registry) {
    registry.Register<UIPopupAdsArea>("Movie.Redeem.UIPopupAdsArea")
        .Base<OrlinFramework::UI::UIBase>()
        .Field("shouldShowAd", &UIPopupAdsArea::shouldShowAd)
        .Field("NativePlacement", &UIPopupAdsArea::NativePlacement);
}

}  // namespace Movie::Redeem
