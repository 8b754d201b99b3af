/*
 * Shows a cash amount handed in by the caller and lets the player collect it with one button.
 * Awake binds the balance texts and the button, OnCreate reads the amount and fills the view, and
 * Update keeps asking for the native ad until one has been shown. A click locks the button and
 * starts Collect, which plays the effect, waits, removes the ad and closes the page.
 */
#include "game/Movie/Redeem/UIRewardFreePopup.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/task/Delay.hpp"
#include "game/Movie/Redeem/RewardPopupParts.hpp"
#include "game/OrlinFramework/UI/UIExtensionReactive.hpp"

namespace Movie::Redeem {
namespace {

namespace Parts = RewardPopupParts;
constexpr const char* kPage = "UIRewardFreePopup";

}  // namespace

void UIRewardFreePopup::Awake() {
    UIBasePage::Awake();
    if (MainContent) {
        MainContent->SetLocalScale(Engine::Vector3::Zero());
    }
    m_NativeShowed = false;
    Parts::BindBalances(TopBar.Get(), this, coinInfo, cashInfo, kPage);
    if (GetBtn) {
        OrlinFramework::UI::UIExtensionReactive::AddButtonClickListenner(
            GetBtn.Get(), [this] { OnCloseClick(); }, this, Parts::kClickSkip);
    } else {
        Engine::Log::Error("UIRewardFreePopup: the template has no GetBtn; the popup cannot be closed");
    }
}

void UIRewardFreePopup::OnCreate(const Engine::Args& objects) {
    UIBasePage::OnCreate(objects);
    // Must be read before InitStatus, which formats rewardNum into the text.
    rewardNum = Parts::RequireArg<int>(objects, 0, kPage, "rewardNum");
    InitStatus();
}

void UIRewardFreePopup::InitStatus() {
    if (UIParticleMove* fly = move.Get()) {
        fly->ResPath = "Redeem/Prefab/UIParticleItemCash";
        Engine::Transform* target = transform()->Find("targetPos_Cash");
        if (target == nullptr) {
            Engine::Log::Error(
                "UIRewardFreePopup: the template has no targetPos_Cash; the icons fly nowhere");
        }
        // A missing target stores an empty reference, so the popup still opens and can be
        // collected.
        fly->TargetRect = Engine::Ref<Engine::RectTransform>(
            target != nullptr ? target->sceneObject()->rectTransform() : nullptr);
    }
    if (numText) {
        numText->SetText(Parts::CashText(rewardNum));
    }
}

void UIRewardFreePopup::Update() {
    // The flag is tested first: the ad is requested every frame until one call succeeds, and not
    // again after that.
    if (!m_NativeShowed && Parts::ShowNativeAdIfReady(nativePlacement)) {
        m_NativeShowed = true;
    }
}

void UIRewardFreePopup::OnCloseClick() {
    // The button's interactable state doubles as the "already clicked" mark. Without it, a second
    // click during the wait would start a second Collect.
    if (IsClosed() || (GetBtn && !GetBtn->interactable())) {
        return;
    }
    if (GetBtn) {
        GetBtn->SetInteractable(false);
    }
    Collect(Engine::Ref<UIRewardFreePopup>(this)).Forget();
}

// Static, with the page passed as a Ref, because the page may be destroyed while the coroutine
// waits; self must be tested again before use after the co_await.
Engine::Task<> UIRewardFreePopup::Collect(Engine::Ref<UIRewardFreePopup> self) {
    Parts::PlayCollectSound();
    if (self->move) {
        self->move->BoombToCollectCurrency(Parts::kFlyIcons);
    }
    // Copied before the wait so that the ad can be removed even if the page is gone by then.
    const std::string nativePlacement = self->nativePlacement;
    Engine::Task<> wait = Engine::Delay(Parts::kCollectSeconds);
    co_await wait;
    Parts::RemoveNativeAd(nativePlacement);
    if (self) {
        self->Close();
    }
}

void RegisterUIRewardFreePopup(Engine::ComponentRegistry& registry) {
    registry.Register<UIRewardFreePopup>("Movie.Redeem.UIRewardFreePopup")
        .Base<OrlinFramework::UI::UIBasePage>()
        .Field("MainContent", &UIRewardFreePopup::MainContent)
        .Field("TopBar", &UIRewardFreePopup::TopBar)
        .Field("GetBtn", &UIRewardFreePopup::GetBtn)
        .Field("numText", &UIRewardFreePopup::numText)
        .Field("move", &UIRewardFreePopup::move)
        .Field("nativePlacement", &UIRewardFreePopup::nativePlacement);
}

}  // namespace Movie::Redeem
