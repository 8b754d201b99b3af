/*
 * Shows a one-message notice about binding an account. The text arrives either as the opening
 * argument, through Show and OnCreate, or later through SetBindType, which picks one of two fixed
 * texts; both ways end in ShowMessageArgument. Awake wires the close button separately from the
 * message.
 */
#include "game/Movie/UI/Common/UIBindPopup.hpp"

#include <utility>

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "game/Movie/UI/Common/MessagePages.hpp"
#include "game/OrlinFramework/UI/UIExtensionReactive.hpp"

namespace Movie::UI::Common {

Engine::Task<Engine::Ref<UIBindPopup>> UIBindPopup::Show(std::string message) {
    return OpenMessagePage<UIBindPopup>(kPath, std::move(message));
}

void UIBindPopup::SetBindType(UIBindType bindType) {
    m_BindType = bindType;
    // The fixed text is wrapped as a one-element argument list, the same form OnCreate receives,
    // so both ways share one display function.
    Engine::Args message;
    message.emplace_back(std::string(bindType == UIBindType::Alipay ? kAlipayMessage : kWechatMessage));
    ShowMessageArgument(MessageLbl.Get(), message, "UIBindPopup");
}

// Leaves m_BindType alone, so the stored type says nothing about a text that was passed to Show.
void UIBindPopup::OnCreate(const Engine::Args& objects) {
    UIBasePage::OnCreate(objects);
    ShowMessageArgument(MessageLbl.Get(), objects, "UIBindPopup");
}

void UIBindPopup::Awake() {
    UIBasePage::Awake();
    if (Engine::Button* button = closeButton.Get()) {
        OrlinFramework::UI::UIExtensionReactive::AddButtonClickListenner(
            button, [this] { Close(); }, this, 0.5f);
    } else {
        // Logged as an error because this button is the only way to close that the class itself
        // sets up.
        Engine::Log::Error("UIBindPopup: the template has no closeButton; the notice cannot be closed");
    }
}

void RegisterUIBindPopup(Engine::ComponentRegistry& registry) {
    registry.RegisterEnum<UIBindType>({{"Wechat", UIBindType::Wechat}, {"Alipay", UIBindType::Alipay}});
    registry.Register<UIBindPopup>("Movie.UI.Common.UIBindPopup")
        .Base<OrlinFramework::UI::UIBasePage>()
        .Field("MessageLbl", &UIBindPopup::MessageLbl)
        .Field("AppIcon", &UIBindPopup::AppIcon)
        .Field("UserThumb", &UIBindPopup::UserThumb)
        .Field("closeButton", &UIBindPopup::closeButton)
        .Field("m_BindType", &UIBindPopup::m_BindType);
}

}  // namespace Movie::UI::Common
