/*
 * Runs one milestone row, whose RewardType decides in Awake which button is wired. A video row
 * claims through its ad button: Claim submits the milestone, hands the returned list to the popup,
 * opens the reward popup and asks for the challenge info again. Other rows close the popup and
 * select the withdraw tab. The owner popup writes Status and then calls UpdateStatus, which
 * switches the state objects.
 */
#include "game/Movie/UI/Challenge/UIChallengeItem.hpp"

#include <optional>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "game/Movie/Redeem/RedeemController.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/UI/Challenge/UIChallengePopup.hpp"
#include "game/Movie/UI/CommonUIController.hpp"
#include "game/OrlinFramework/UI/UIExtensionReactive.hpp"

namespace Movie::UI {

namespace {

constexpr float kClickSkip = 0.5f;

void SetActive(const Engine::Ref<Engine::SceneObject>& o, bool active) {
    if (Engine::SceneObject* object = o.Get()) {
        object->SetActive(active);
    }
}

// Does nothing when the ad button or the button behind it is missing.
void SetClaimButton(const Engine::Ref<Movie::SDK::Ads::AdsButton>& adsButton, bool interactable) {
    if (const Movie::SDK::Ads::AdsButton* ads = adsButton.Get()) {
        if (Engine::Button* button = ads->Button()) {
            button->SetInteractable(interactable);
        }
    }
}

}  // namespace

void UIChallengeItem::Awake() {
    if (RewardType == kVideoReward) {
        Movie::SDK::Ads::AdsButton* ads = adsButton.Get();
        if (ads == nullptr) {
            Engine::Log::Error("UIChallengeItem " + std::to_string(Id) + ": a video row needs an adsButton");
            return;
        }
        ads->ShouldShowAd = [] { return true; };
        // The claim is started from the reward callback, so it runs only after the ad reports its
        // reward. It is not awaited here.
        ads->OnAdRewarded = [this] { Claim(Engine::Ref<UIChallengeItem>(this)).Forget(); };
        return;
    }
    Engine::SceneObject* get = Get.Get();
    Engine::Button* button = get != nullptr ? get->GetComponent<Engine::Button>() : nullptr;
    if (button == nullptr) {
        Engine::Log::Error("UIChallengeItem " + std::to_string(Id) + ": the Get object has no button");
        return;
    }
    // Only rows without a video get this listener; video rows returned above and react through
    // their ad button.
    OrlinFramework::UI::UIExtensionReactive::AddButtonClickListenner(
        button, [this] { GoToWithdraw(); }, this, kClickSkip);
}

void UIChallengeItem::UpdateStatus() {
    SetActive(UnGet, Status == kLocked);
    SetActive(Get, Status == kClaimable);
    SetActive(Geted, Status == kClaimed);
}

void UIChallengeItem::GoToWithdraw() {
    // Closing goes through UIChallengePopup::Close, which also sets the withdraw guide's flag
    // before the tab is selected.
    if (UIChallengePopup* popup = challengePopup.Get()) {
        popup->Close();
    }
    if (CommonUIController* bars = CommonUIController::Instance()) {
        bars->OnToogleClick(CommonUIController::kMeView);
    } else {
        Engine::Log::Warning("UIChallengeItem: no main screen to select the withdraw tab");
    }
}

Engine::Task<> UIChallengeItem::ClaimAsync() {
    return Claim(Engine::Ref<UIChallengeItem>(this));
}

// Static and given a Ref instead of using `this`, because the row can be destroyed while the
// request is pending. The row has to be alive when the call starts, as it is used at once.
Engine::Task<> UIChallengeItem::Claim(Engine::Ref<UIChallengeItem> self) {
    // Disabled before the request goes out, so a second tap cannot start another claim meanwhile.
    // Only a failed claim enables it again here.
    SetClaimButton(self->adsButton, false);
    const int32_t id = self->Id;
    Engine::Task<std::optional<Server::ChallengeDrawRewardResonance>> submit =
        Server::ServerManager::ChallengeRewardSubmit(id);
    const std::optional<Server::ChallengeDrawRewardResonance> reward = co_await submit;
    // The row is looked up again after the wait, and from here on only this checked pointer is
    // used.
    UIChallengeItem* row = self.Get();
    if (row == nullptr) {
        co_return;  // the popup closed meanwhile; the server has the claim either
                    // way
    }
    if (!reward) {
        // Refused or failed (the server call showed why): the row stays claimable.
        SetClaimButton(row->adsButton, true);
        co_return;
    }
    if (UIChallengePopup* popup = row->challengePopup.Get()) {
        // The reply already carries the updated milestones, so the popup refreshes its rows
        // without another list request.
        popup->InitUI(reward->items);
    }
    if (Redeem::RedeemController* redeem = Redeem::RedeemController::Instance()) {
        // The amount shown is the row's own Cash from the template, not a value from the reply.
        redeem->OpenUIRewardFreePopup(row->Cash);
    } else {
        Engine::Log::Error("UIChallengeItem: no reward module to show the claimed " +
                           std::to_string(row->Cash));
    }
    Server::ServerManager::ChallengeInfo();
}

void RegisterUIChallengeItem(Engine::ComponentRegistry& registry) {
    // The strings are the names the template's fields are bound by. The first one differs from its
    // member, challengePopup, so renaming a member must leave its string as it is.
    registry.Register<UIChallengeItem>("Movie.UI.UIChallengeItem")
        .Field("UIChallengePopup", &UIChallengeItem::challengePopup)
        .Field("Id", &UIChallengeItem::Id)
        .Field("NeedCount", &UIChallengeItem::NeedCount)
        .Field("RewardType", &UIChallengeItem::RewardType)
        .Field("Cash", &UIChallengeItem::Cash)
        .Field("Status", &UIChallengeItem::Status)
        .Field("UnGet", &UIChallengeItem::UnGet)
        .Field("Get", &UIChallengeItem::Get)
        .Field("Geted", &UIChallengeItem::Geted)
        .Field("adsButton", &UIChallengeItem::adsButton);
}

}  // namespace Movie::UI
