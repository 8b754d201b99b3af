#pragma once

#include <string>

#include "engine/core/Args.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/task/Task.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/OrlinFramework/UI/CircleImage.hpp"
#include "game/OrlinFramework/UI/UIBasePage.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::UI::Common {

// The account a binding notice asks for.
enum class UIBindType : int { Wechat = 0, Alipay = 1 };

// The account-binding notice ("Common/UIBindPopup"): the app's icon and the player's
// round avatar, a message and a close button.
class UIBindPopup final : public OrlinFramework::UI::UIBasePage {
public:
    static constexpr const char* kPath = "Common/UIBindPopup";
    static constexpr const char* kAlipayMessage = "邀请者需先绑定支付宝";
    static constexpr const char* kWechatMessage = "邀请者需先绑定微信";

    Engine::Ref<Engine::Text> MessageLbl;
    Engine::Ref<Engine::Image> AppIcon;
    Engine::Ref<OrlinFramework::UI::CircleImage> UserThumb;
    Engine::Ref<Engine::Button> closeButton;

    // Opens the notice with the message; the task gives the page (empty when the
    // template carries none) and fails when the template cannot be loaded.
    static Engine::Task<Engine::Ref<UIBindPopup>> Show(std::string message);

    UIBindType BindType() const { return m_BindType; }
    // Also sets the message to the one of that account.
    void SetBindType(UIBindType bindType);

    // The first argument, when it is text, is the message; anything else shows none.
    void OnCreate(const Engine::Args& objects) override;

protected:
    void Awake() override;

private:
    friend void RegisterUIBindPopup(Engine::ComponentRegistry& registry);

    UIBindType m_BindType = UIBindType::Alipay;
};

void RegisterUIBindPopup(Engine::ComponentRegistry& registry);

}  // namespace Movie::UI::Common
