/*
 * Offers a coin or cash reward that is paid out after a rewarded video, or declined with the close
 * button. Awake wires the buttons, OnCreate checks the six arguments and InitStatus fills the view
 * from them. From there one of two paths ends the popup: OnCloseClick answers the caller with
 * false, or OnAdRewarded starts Collect, which submits the reward and answers true. m_Collecting
 * keeps the two paths apart and the payout single.
 */
#include "game/Movie/Redeem/UIRewardPopup.hpp"

#include <stdexcept>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/task/Delay.hpp"
#include "game/Movie/Redeem/RewardPopupParts.hpp"
#include "game/Movie/Server/QuizRecords.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/UI/Common/UIRVToastPopup.hpp"
#include "game/OrlinFramework/UI/UIExtensionReactive.hpp"

namespace Movie::Redeem {
namespace {

namespace Parts = RewardPopupParts;
constexpr const char* kPage = "UIRewardPopup";

// The server's reward types: 1 cash (fen), 2 coins.
constexpr int32_t kServerCash = 1;
constexpr int32_t kServerCoin = 2;

// Looks up a fly target under the page by name. A missing one is logged and returned as null,
// which the caller turns into an empty reference, so the popup remains usable.
Engine::Transform* FindChild(const Engine::Component& page, const char* name) {
    Engine::Transform* found = page.transform()->Find(name);
    if (found == nullptr) {
        Engine::Log::Error(std::string(kPage) + ": the template has no " + name + "; the icons fly nowhere");
    }
    return found;
}

}  // namespace

void UIRewardPopup::Awake() {
    UIBasePage::Awake();
    Parts::PrepareClosedContent(
        MainContent.Get(), closeButton.Get(), this, [this] { OnCloseClick(); }, "UIRewardPopup");
    m_NativeShowed = false;
    if (AdsButton) {
        // The page sets no condition of its own on playing the video; the reward depends only on
        // the OnAdRewarded callback.
        AdsButton->ShouldShowAd = [] { return true; };
        AdsButton->OnAdRewarded = [this] { OnAdRewarded(); };
    } else {
        Engine::Log::Error("UIRewardPopup: the template has no AdsButton; the reward cannot be collected");
    }
    Parts::BindBalances(TopBar.Get(), this, coinInfo, cashInfo, kPage);
}

void UIRewardPopup::OnCreate(const Engine::Args& objects) {
    UIBasePage::OnCreate(objects);
    // The positions are the contract with the caller: index 0 is the type and index 5 the doubling
    // mode. The fields have to be filled before InitStatus, which reads them.
    curType = Parts::RequireArg<RewardType>(objects, 0, kPage, "type");
    rewardNum = Parts::RequireArg<int>(objects, 1, kPage, "rewardNum");
    closeAction = Parts::RequireArg<std::function<void(bool)>>(objects, 2, kPage, "closeAction");
    sourceId = Parts::RequireArg<int>(objects, 3, kPage, "source");
    adPlacement = Parts::RequireArg<std::string>(objects, 4, kPage, "adPlacement");
    doubleType = Parts::RequireArg<DoubleType>(objects, 5, kPage, "doubleType");
    // The code further down treats whatever is not Coin as Cash, for the icon, the text and the
    // server type, so another type has to be stopped here or it would be paid out as cash.
    if (curType != RewardType::Coin && curType != RewardType::Cash) {
        throw std::invalid_argument("UIRewardPopup: a reward popup hands out coins or cash only");
    }
    InitStatus();
}

void UIRewardPopup::InitStatus() {
    Parts::RevealLater(closeButton ? closeButton->transform() : nullptr);
    // An empty placement leaves the one already set on the button in place.
    if (AdsButton && !adPlacement.empty()) {
        AdsButton->adPlacement = adPlacement;
    }
    const bool coin = curType == RewardType::Coin;
    if (UIParticleMove* fly = move.Get()) {
        fly->ResPath = coin ? "Redeem/Prefab/UIParticleItemCoin" : "Redeem/Prefab/UIParticleItemCash";
        Engine::Transform* target = FindChild(*this, coin ? "targetPos_Coin" : "targetPos_Cash");
        fly->TargetRect = Engine::Ref<Engine::RectTransform>(
            target != nullptr ? target->sceneObject()->rectTransform() : nullptr);
    }
    if (icon) {
        icon->SetSprite(coin ? CoinIcon : CashIcon);
    }
    if (numText) {
        numText->SetText(coin ? Parts::CoinText(rewardNum) : Parts::CashText(rewardNum));
    }
    // The label is optional: a missing button, child or Text component just leaves the caption as
    // it is.
    if (AdsButton) {
        Engine::Transform* label = AdsButton->transform()->Find("text");
        if (Engine::Text* text =
                label != nullptr ? label->sceneObject()->GetComponent<Engine::Text>() : nullptr) {
            text->SetText(doubleType == DoubleType::Double ? "看视频2-5倍奖励" : "看视频领取奖励");
        }
    }
}

void UIRewardPopup::Update() {
    // Once an ad has been shown the flag short-circuits the call; until then it is tried again
    // every frame.
    if (!m_NativeShowed && Parts::ShowNativeAdIfReady(nativePlacement)) {
        m_NativeShowed = true;
    }
}

void UIRewardPopup::OnCloseClick() {
    // Once collecting has begun, closing is ignored; otherwise the caller could be told false here
    // and true later from Collect.
    if (m_Collecting || IsClosed()) {
        return;
    }
    Parts::RemoveNativeAd(nativePlacement);
    Close();
    // The caller is answered after the page has been closed. The test is needed because calling an
    // empty std::function throws.
    if (closeAction) {
        closeAction(false);
    }
}

void UIRewardPopup::OnAdRewarded() {
    if (m_Collecting || IsClosed()) {
        return;
    }
    // Set before Collect starts and not cleared again, so a repeated reward callback cannot double
    // or submit the amount a second time.
    m_Collecting = true;
    Collect(Engine::Ref<UIRewardPopup>(this)).Forget();
}

// Runs the payout in two halves around the wait: the first changes the page, the second works from
// local copies. It takes a Ref instead of using this because the page may be destroyed in between.
Engine::Task<> UIRewardPopup::Collect(Engine::Ref<UIRewardPopup> self) {
    if (self->doubleType == DoubleType::Double) {
        // Doubled in place, so the same number is shown, submitted and put in the toast: 150
        // becomes 300. This relies on Collect running once per page.
        self->rewardNum *= 2;
        if (self->numText) {
            self->numText->SetText(self->curType == RewardType::Cash
                                       ? Parts::DoubledCashText(self->rewardNum)
                                       : Parts::DoubledCoinText(self->rewardNum));
        }
    }
    // Both ways out are locked for the length of the effect, the close button by hiding it as
    // well.
    if (self->closeButton) {
        self->closeButton->SetInteractable(false);
        self->closeButton->sceneObject()->SetActive(false);
    }
    if (self->AdsButton && self->AdsButton->Button() != nullptr) {
        self->AdsButton->Button()->SetInteractable(false);
    }
    Parts::PlayCollectSound();
    if (self->move) {
        self->move->BoombToCollectCurrency(Parts::kFlyIcons);
    }
    // What is owed is kept here: the credit must not depend on the page surviving the wait.
    const RewardType type = self->curType;
    const int32_t amount = self->rewardNum;
    const int32_t source = self->sourceId;
    const std::string nativePlacement = self->nativePlacement;
    // Copied along with the amount so that the caller still gets its answer when the page is gone.
    std::function<void(bool)> closeAction = self->closeAction;

    Engine::Task<> wait = Engine::Delay(Parts::kCollectSeconds);
    co_await wait;
    Parts::RemoveNativeAd(nativePlacement);
    // Only the closing needs the page; the submit, the toast and the answer below happen either
    // way.
    if (self) {
        self->Close();
    }
    // The submit is not awaited, so the toast and the caller's true do not wait for the server or
    // depend on its reply.
    Server::ServerManager::RewardSubmitPost(type == RewardType::Coin ? kServerCoin : kServerCash, amount,
                                            source)
        .Forget();
    UI::Common::UIRVToastPopup::Show(amount, type);
    if (closeAction) {
        closeAction(true);
    }
}

void RegisterUIRewardPopup(Engine::ComponentRegistry& registry) {
    registry.Register<UIRewardPopup>("Movie.Redeem.UIRewardPopup")
        .Base<OrlinFramework::UI::UIBasePage>()
        .Field("MainContent", &UIRewardPopup::MainContent)
        .Field("TopBar", &UIRewardPopup::TopBar)
        .Field("closeButton", &UIRewardPopup::closeButton)
        .Field("AdsButton", &UIRewardPopup::AdsButton)
        .Field("icon", &UIRewardPopup::icon)
        .Field("numText", &UIRewardPopup::numText)
        .Field("CoinIcon", &UIRewardPopup::CoinIcon)
        .Field("CashIcon", &UIRewardPopup::CashIcon)
        .Field("move", &UIRewardPopup::move)
        .Field("nativePlacement", &UIRewardPopup::nativePlacement);
}

}  // namespace Movie::Redeem
