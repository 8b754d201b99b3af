/*
 * Runs the popup that follows a wrong answer and offers two ways out. Awake hides the content and
 * the close button, starts their tweens and wires both buttons; OnCreate fills in the progress
 * message from stored counts. Closing goes through the forced-ad rule and the caller's close
 * action, while an earned retry goes straight to the restart action. Both ways finish by closing
 * the page and do nothing once it is closed.
 */
#include "game/Movie/UI/Common/UIGameFailPopup.hpp"

#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/tween/LoopType.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/UI/Common/PassLevelAdRule.hpp"
#include "game/Movie/UI/Common/PopupTweens.hpp"
#include "game/OrlinFramework/UI/UIExtensionReactive.hpp"

namespace Movie::UI::Common {

namespace Tweens = PopupTweens;

void UIGameFailPopup::Awake() {
    UIBasePage::Awake();
    // The page's create clip brings the content in.
    if (Engine::Transform* content = MainContent.Get()) {
        content->SetLocalScale({0, 0, 0});
    }
    if (Engine::Button* close = CloseBtn.Get()) {
        close->transform()->SetLocalScale({0, 0, 0});
        // The button grows from zero after three seconds, which gives the retry offer time to be
        // seen first.
        Tweens::ScaleTo(close->transform(), 1.0f, 0.25).SetDelay(kCloseButtonDelay);
        OrlinFramework::UI::UIExtensionReactive::AddButtonClickListenner(
            close, [this] { OnCloseBtnClick(); }, this, 0.5f);
    } else {
        Engine::Log::Error("UIGameFailPopup: the template has no CloseBtn; the question cannot be skipped");
    }
    if (SDK::Ads::AdsButton* ad = RestartAdsBtn.Get()) {
        ad->ShouldShowAd = [] { return true; };
        ad->OnAdRewarded = [this] { OnRetryEarned(); };
    } else {
        Engine::Log::Error(
            "UIGameFailPopup: the template has no RestartAdsBtn; the question cannot be retried");
    }
    if (Engine::Text* tip = tipLbl.Get()) {
        // A loop count of -1 repeats without end, swinging between the template colour and red;
        // the tween's link to the label is what stops it.
        Tweens::ColorTo(tip, {1, 0, 0, 1}, 0.5).SetLoops(-1, Engine::LoopType::Yoyo);
    }
}

void UIGameFailPopup::OnCreate(const Engine::Args& objects) {
    UIBasePage::OnCreate(objects);
    Engine::Text* message = msgLbl.Get();
    if (message == nullptr) {
        return;
    }
    const int32_t need = LocalStorage::ScbNextWheelRewardNeedCount().Value();
    const int32_t right = LocalStorage::ScbCorrectNum().Value();
    // With 5 needed and 3 right the text asks for 2 more answers; with equal counts it says the
    // chance has been reached.
    message->SetText(need == right ? kChanceReached : Engine::Format(kChanceAhead, need - right));
}

void UIGameFailPopup::OnCloseBtnClick() {
    // A second click, or one after a retry was earned, must not count the round or run the
    // caller's action again.
    if (IsClosed()) {
        return;
    }
    // Question 5 would pass the rule's modulo test, so this check is what keeps it free of a
    // forced ad. The rule runs before OnCloseAction because it reads the stored question id, which
    // moving to the next question may change.
    if (LocalStorage::ScbQuestionId().Value() > 5) {
        PassLevelAdRule::Apply();
    }
    if (OnCloseAction) {
        OnCloseAction();
    }
    Close();
}

// Skips PassLevelAdRule, so a round retried through a video is neither counted nor followed by a
// forced ad.
void UIGameFailPopup::OnRetryEarned() {
    if (IsClosed()) {
        return;
    }
    if (OnRestartAction) {
        OnRestartAction();
    }
    Close();
}

void RegisterUIGameFailPopup(Engine::ComponentRegistry& registry) {
    registry.Register<UIGameFailPopup>("Movie.UI.Common.UIGameFailPopup")
        .Base<OrlinFramework::UI::UIBasePage>()
        .Field("MainContent", &UIGameFailPopup::MainContent)
        .Field("CloseBtn", &UIGameFailPopup::CloseBtn)
        .Field("RestartAdsBtn", &UIGameFailPopup::RestartAdsBtn)
        .Field("msgLbl", &UIGameFailPopup::msgLbl)
        .Field("tipLbl", &UIGameFailPopup::tipLbl);
}

}  // namespace Movie::UI::Common
