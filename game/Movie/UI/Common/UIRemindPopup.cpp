/*
 * Shows a message with a confirm button. Show opens the page with the message as its argument,
 * OnCreate hands that argument to the label, and Awake wires the button to Confirm.
 * OnConfirmAction is read at click time, so the caller can still set it after the page has come
 * back from the task.
 */
#include "game/Movie/UI/Common/UIRemindPopup.hpp"

#include <utility>

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "game/Movie/UI/Common/MessagePages.hpp"
#include "game/OrlinFramework/UI/UIExtensionReactive.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"

namespace Movie::UI::Common {

Engine::Task<Engine::Ref<UIRemindPopup>> UIRemindPopup::Show(std::string message) {
    return OpenMessagePage<UIRemindPopup>(kPath, std::move(message));
}

void UIRemindPopup::OnCreate(const Engine::Args& objects) {
    UIBasePage::OnCreate(objects);
    ShowMessageArgument(MessageLbl.Get(), objects, "UIRemindPopup");
}

void UIRemindPopup::Awake() {
    UIBasePage::Awake();
    if (Engine::Button* button = ConfirmBtn.Get()) {
        OrlinFramework::UI::UIExtensionReactive::AddButtonClickListenner(
            button, [this] { Confirm(); }, this, 0.5f);
    } else {
        Engine::Log::Error("UIRemindPopup: the template has no ConfirmBtn; the reminder cannot be confirmed");
    }
}

void UIRemindPopup::Confirm() {
    // Calling an empty std::function throws, so a reminder without an action goes straight to
    // Close.
    if (OnConfirmAction) {
        OnConfirmAction();
    }
    Close();
}

void RegisterUIRemindPopup(Engine::ComponentRegistry& registry) {
    registry.Register<UIRemindPopup>("Movie.UI.Common.UIRemindPopup")
        .Base<OrlinFramework::UI::UIBasePage>()
        .Field("MessageLbl", &UIRemindPopup::MessageLbl)
        .Field("ConfirmBtn", &UIRemindPopup::ConfirmBtn);
}

}  // namespace Movie::UI::Common
