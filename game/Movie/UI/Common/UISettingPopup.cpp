/*
 * Wires the settings popup's buttons when the page awakes: two open the legal pages and one closes
 * the popup. They share one helper, so a missing button costs its own action and an error line
 * while the others still work.
 */
#include "game/Movie/UI/Common/UISettingPopup.hpp"

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "game/Movie/UI/Common/LegalPages.hpp"
#include "game/OrlinFramework/UI/UIExtensionReactive.hpp"

namespace Movie::UI::Common {

void UISettingPopup::Awake() {
    UIBasePage::Awake();
    // The name serves just the error message. The handler is taken by value so that it can be
    // moved on into the listener.
    const auto wire = [this](Engine::Button* button, const char* name, std::function<void()> onClick) {
        if (button == nullptr) {
            Engine::Log::Error(std::string("UISettingPopup: the template has no ") + name);
            return;
        }
        OrlinFramework::UI::UIExtensionReactive::AddButtonClickListenner(button, std::move(onClick), this,
                                                                         0.5f);
    };
    // The two legal handlers need nothing from the popup and leave it open; closeButton's handler
    // captures this to call Close.
    wire(privacyButton.Get(), "privacyButton", [] { LegalPages::OpenPrivacyPolicy(); });
    wire(agreementButton.Get(), "agreementButton", [] { LegalPages::OpenUserAgreement(); });
    wire(closeButton.Get(), "closeButton", [this] { Close(); });
}

void RegisterUISettingPopup(Engine::ComponentRegistry& registry) {
    registry.Register<UISettingPopup>("Movie.UI.Common.UISettingPopup")
        .Base<OrlinFramework::UI::UIBasePage>()
        .Field("privacyButton", &UISettingPopup::privacyButton)
        .Field("agreementButton", &UISettingPopup::agreementButton)
        .Field("closeButton", &UISettingPopup::closeButton);
}

}  // namespace Movie::UI::Common
