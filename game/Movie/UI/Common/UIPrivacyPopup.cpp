/*
 * Wires the four buttons of the consent popup and carries out the choice. Agree closes the page,
 * stores the consent and reports it; Disagree only shows a toast, and the two links open the legal
 * texts with the popup still open.
 */
#include "game/Movie/UI/Common/UIPrivacyPopup.hpp"

#include <functional>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/UI/Common/LegalPages.hpp"
#include "game/Movie/UI/Common/UIToastPopup.hpp"
#include "game/Movie/Util/EventAnalysisUtil.hpp"
#include "game/OrlinFramework/UI/UIExtensionReactive.hpp"

namespace Movie::UI::Common {
namespace {

// A missing button is logged by name and skipped, so the other buttons still work. The page is
// handed on as the listener's owner.
void Wire(Engine::Button* button, const char* name, std::function<void()> onClick,
          const UIPrivacyPopup* page) {
    if (button == nullptr) {
        Engine::Log::Error(std::string("UIPrivacyPopup: the template has no ") + name);
        return;
    }
    OrlinFramework::UI::UIExtensionReactive::AddButtonClickListenner(button, std::move(onClick), page, 0.5f);
}

}  // namespace

void UIPrivacyPopup::Awake() {
    UIBasePage::Awake();
    Wire(
        agreeButton.Get(), "agreeButton", [this] { Agree(); }, this);
    Wire(
        disagreeButton.Get(), "disagreeButton", [this] { Disagree(); }, this);
    Wire(
        termButton.Get(), "termButton", [] { LegalPages::OpenUserAgreement(); }, this);
    Wire(
        privacyButton.Get(), "privacyButton", [] { LegalPages::OpenPrivacyPolicy(); }, this);
}

// Close comes before the consent is stored, so whatever watches that value reacts when the popup
// has already been told to close.
void UIPrivacyPopup::Agree() {
    Close();
    LocalStorage::IsPrivacyAgree().SetValue(true);
    Util::EventAnalysisUtil::TraceVEvent(Util::EventKeys::CUS_LOADING_AGREE,
                                         Util::UidArgs(Data::PlayerData::Instance().Name().Value()),
                                         SDKBridge::Event::EventPlatform::All);
}

// Stores nothing and does not close, so the player can still choose to agree.
void UIPrivacyPopup::Disagree() {
    UIToastPopup::Show(kDisagreeMessage);
}

void RegisterUIPrivacyPopup(Engine::ComponentRegistry& registry) {
    registry.Register<UIPrivacyPopup>("Movie.UI.Common.UIPrivacyPopup")
        .Base<OrlinFramework::UI::UIBasePage>()
        .Field("agreeButton", &UIPrivacyPopup::agreeButton)
        .Field("disagreeButton", &UIPrivacyPopup::disagreeButton)
        .Field("termButton", &UIPrivacyPopup::termButton)
        .Field("privacyButton", &UIPrivacyPopup::privacyButton);
}

}  // namespace Movie::UI::Common
