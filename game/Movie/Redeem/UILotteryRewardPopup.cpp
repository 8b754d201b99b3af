/*
 * Shows a wheel prize and lets the player take it through one of two buttons, chosen by the prize
 * type. OnCreate reads the arguments into the fields first, and InitStatus then derives texts,
 * icons and visibility from them. Coin and cash prizes end in OnAdRewarded, which closes the
 * popup. A Draw prize runs the WithDraw coroutine, which looks up the account and either closes
 * the popup or opens the binding window and gives the buttons back afterwards. m_Drawing keeps a
 * second run from starting meanwhile.
 */
#include "game/Movie/Redeem/UILotteryRewardPopup.hpp"

#include <exception>
#include <optional>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/tween/Tween.hpp"
#include "game/Movie/Redeem/RewardPopupParts.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Server/UserInfo.hpp"
#include "game/OrlinFramework/UI/UIExtensionReactive.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"

namespace Movie::Redeem {
namespace {

namespace Parts = RewardPopupParts;
constexpr const char* kPage = "UILotteryRewardPopup";
// account_type of a player without a bound WeChat account.
constexpr int32_t kNoAccount = 0;
// The note under a withdraw chance: the template's note says the prize is in the balance,
// which a chance is not until it is withdrawn.
constexpr const char* kDrawHint = "提现机会10分钟内有效，请尽快提现";

// Accepts a null owner and returns null for a missing child, so callers can pass an unchecked
// reference and test the result once.
Engine::SceneObject* ChildOf(const Engine::Component* owner, const char* name) {
    Engine::Transform* found = owner != nullptr ? owner->transform()->Find(name) : nullptr;
    return found != nullptr ? found->sceneObject() : nullptr;
}

}  // namespace

void UILotteryRewardPopup::Awake() {
    UIBasePage::Awake();
    Parts::PrepareClosedContent(
        MainContent.Get(), closeButton.Get(), this, [this] { OnCloseClick(); }, "UILotteryRewardPopup");
    m_NativeShowed = false;
}

void UILotteryRewardPopup::OnCreate(const Engine::Args& objects) {
    UIBasePage::OnCreate(objects);
    // RequireArg throws on a missing or mistyped argument, so a bad call stops before InitStatus
    // changes the display or starts the reveal tween.
    spinCount = Parts::RequireArg<int>(objects, 0, kPage, "spinCount");
    curType = Parts::RequireArg<RewardType>(objects, 1, kPage, "type");
    rewardNum = Parts::RequireArg<int>(objects, 2, kPage, "rewardNum");
    sourceId = Parts::RequireArg<int>(objects, 3, kPage, "source");
    adPlacement = Parts::RequireArg<std::string>(objects, 4, kPage, "adPlacement");
    InitStatus();
    if (curType == RewardType::Draw) {
        if (DrawButton) {
            OrlinFramework::UI::UIExtensionReactive::AddButtonClickListenner(
                DrawButton.Get(), [this] { OnClickWithDraw(); }, this, Parts::kClickSkip);
            DrawButton->sceneObject()->SetActive(true);
        } else {
            Engine::Log::Error(
                "UILotteryRewardPopup: the template has no DrawButton; a withdraw chance cannot be taken");
        }
        if (AdsButton) {
            AdsButton->sceneObject()->SetActive(false);
        }
    } else if (AdsButton) {
        // Copied so that the callback does not depend on the popup. Spins 1 and 2 give false, and
        // spin 3 is the first to ask for a video.
        const int spin = spinCount;
        AdsButton->ShouldShowAd = [spin] { return spin > kFreeSpins; };
        AdsButton->OnAdRewarded = [this] { OnAdRewarded(); };
    } else {
        Engine::Log::Error("UILotteryRewardPopup: the template has no AdsButton; the prize cannot be taken");
    }
}

void UILotteryRewardPopup::InitStatus() {
    // A coin prize on spin 2 is free and on spin 3 it is not. A Draw prize does not count as free
    // on any spin; OnCreate hides the ad button for it.
    const bool freeSpin = spinCount <= kFreeSpins && curType != RewardType::Draw;
    if (AdsButton) {
        Engine::SceneObject* label = ChildOf(AdsButton.Get(), "text");
        if (Engine::Text* text = label != nullptr ? label->GetComponent<Engine::Text>() : nullptr) {
            text->SetText(freeSpin ? "立即领取" : "看视频领取奖励");
        }
        if (freeSpin) {
            if (label != nullptr) {
                label->transform()->SetLocalPosition({0.0f, 5.0f, 0.0f});
            }
            if (Engine::SceneObject* mark = ChildOf(AdsButton.Get(), "img")) {
                mark->SetActive(false);
            }
        }
        // An empty argument leaves the placement that the button already has.
        if (!adPlacement.empty()) {
            AdsButton->adPlacement = adPlacement;
        }
    }
    // Without a close button null is passed, which RevealLater ignores.
    Parts::RevealLater(closeButton ? closeButton->transform() : nullptr);
    if (icon) {
        // Cash and Draw share the cash icon; the badge, the first child of the icon, sets a Draw
        // apart.
        icon->SetSprite(curType == RewardType::Coin ? CoinIcon : CashIcon);
        if (curType == RewardType::Draw) {
            if (Engine::SceneObject* badge = icon->sceneObject()->GetChild(0)) {
                badge->SetActive(true);
            }
        }
    }
    if (curType == RewardType::Draw) {
        Engine::SceneObject* hint = ChildOf(MainContent.Get(), "Hint");
        if (Engine::Text* text = hint != nullptr ? hint->GetComponent<Engine::Text>() : nullptr) {
            text->SetText(kDrawHint);
        }
    }
    if (numText) {
        // A Draw amount is in fen like cash: 30 shows as 0.30 yuan, while 30 coins show as the
        // plain number.
        numText->SetText(curType == RewardType::Coin ? Parts::CoinText(rewardNum)
                                                     : Parts::CashText(rewardNum));
    }
}

void UILotteryRewardPopup::Update() {
    // Asks every frame until an ad is ready; the flag then stops the polling, so the ad is shown
    // once per popup.
    if (!m_NativeShowed && Parts::ShowNativeAdIfReady(nativePlacement)) {
        m_NativeShowed = true;
    }
}

void UILotteryRewardPopup::OnCloseClick() {
    Parts::RemoveNativeAd(nativePlacement);
    Close();
}

void UILotteryRewardPopup::OnAdRewarded() {
    // The reward can arrive after the popup was closed by other means, and it must not be closed
    // twice.
    if (IsClosed()) {
        return;
    }
    // Taken off before Close so that no further tap gets through while the page is going away.
    SetButtonsEnabled(false);
    Parts::RemoveNativeAd(nativePlacement);
    Close();
}

void UILotteryRewardPopup::SetButtonsEnabled(bool enabled) {
    if (closeButton) {
        closeButton->SetInteractable(enabled);
        closeButton->sceneObject()->SetActive(enabled);
        if (enabled) {
            // The reveal tween may still be waiting or running, and it would keep writing the
            // scale; it is found by the transform that RevealLater set as its id. If the player
            // taps withdraw after 1 s and the lookup fails, the close button comes back at once at
            // full size and does not wait for the 3 s to pass.
            Engine::Tween::Kill(closeButton->transform());
            closeButton->transform()->SetLocalScale(Engine::Vector3::One());
        }
    }
    if (AdsButton && AdsButton->Button() != nullptr) {
        AdsButton->Button()->SetInteractable(enabled);
    }
    if (DrawButton) {
        DrawButton->SetInteractable(enabled);
    }
}

void UILotteryRewardPopup::OnClickWithDraw() {
    // m_Drawing stays set while WithDraw is suspended, so another tap cannot start a second lookup
    // or open a second binding window.
    if (m_Drawing || IsClosed()) {
        return;
    }
    m_Drawing = true;
    SetButtonsEnabled(false);
    WithDraw(Engine::Ref<UILotteryRewardPopup>(this)).Forget();
}

// Static and holding a Ref, because the popup can be destroyed during any of the waits below; self
// is tested again before each use that follows one.
Engine::Task<> UILotteryRewardPopup::WithDraw(Engine::Ref<UILotteryRewardPopup> self) {
    std::optional<Server::UserInfo> info;
    try {
        Engine::Task<std::optional<Server::UserInfo>> call = Server::ServerManager::GetUserInfo();
        info = co_await call;
    } catch (const std::exception& e) {
        // A failed call leaves info empty, so it is handled below together with an empty answer.
        Engine::Log::Warning(std::string("UILotteryRewardPopup: no user info: ") + e.what());
    }
    if (!self) {
        co_return;
    }
    if (!info) {
        // Nothing is known about the binding: the player may try again.
        self->m_Drawing = false;
        self->SetButtonsEnabled(true);
        co_return;
    }
    // An account is already bound, so the binding window is not needed and the popup can close.
    if (info->account_type != kNoAccount) {
        Parts::RemoveNativeAd(self->nativePlacement);
        self->Close();
        co_return;
    }
    // The binding window answers through its own toast; whatever it did, once it has gone
    // the popup gives its buttons back (bound, the player taps the withdraw button again).
    Engine::Ref<OrlinFramework::UI::UIBasePage> window;
    try {
        // The manager is fetched inside the try, so an exception from that call is logged in the
        // same way as a failed opening.
        Engine::Task<Engine::Ref<OrlinFramework::UI::UIBasePage>> open =
            OrlinFramework::UI::RequireUIManager().OpenUIAsync<OrlinFramework::UI::UIBasePage>(
                kBindWindowPath, nullptr, {});
        window = co_await open;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("UILotteryRewardPopup: the binding window did not open: ") + e.what());
    }
    // If the window did not open there is nothing to wait for, and the buttons come back right
    // away.
    if (window) {
        Engine::Task<> closed = window->WaitForClose();
        co_await closed;
    }
    if (UILotteryRewardPopup* popup = self.Get()) {
        popup->m_Drawing = false;
        popup->SetButtonsEnabled(true);
    }
}

void RegisterUILotteryRewardPopup(Engine::ComponentRegistry& registry) {
    // The values that come from the arguments, such as curType and rewardNum, are not registered,
    // because OnCreate fills them on each opening.
    registry.Register<UILotteryRewardPopup>("Movie.Redeem.UILotteryRewardPopup")
        .Base<OrlinFramework::UI::UIBasePage>()
        .Field("MainContent", &UILotteryRewardPopup::MainContent)
        .Field("closeButton", &UILotteryRewardPopup::closeButton)
        .Field("AdsButton", &UILotteryRewardPopup::AdsButton)
        .Field("DrawButton", &UILotteryRewardPopup::DrawButton)
        .Field("icon", &UILotteryRewardPopup::icon)
        .Field("numText", &UILotteryRewardPopup::numText)
        .Field("CoinIcon", &UILotteryRewardPopup::CoinIcon)
        .Field("CashIcon", &UILotteryRewardPopup::CashIcon)
        .Field("nativePlacement", &UILotteryRewardPopup::nativePlacement);
}

}  // namespace Movie::Redeem
