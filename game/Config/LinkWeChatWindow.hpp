#pragma once

#include <functional>

#include "engine/scene/Ref.hpp"
#include "engine/task/Task.hpp"
#include "engine/ui/Button.hpp"
#include "game/OrlinFramework/UI/UIBasePage.hpp"

namespace Engine {
class ComponentRegistry;
}

// The WeChat binding window ("WithDraw/LinkWeChat/LinkWeChatWindow"): binding runs the
// server's sign, the SDK's authorisation and the bind; BindWxCallBack hears whether the
// account is bound when the window closes.
class LinkWeChatWindow final : public OrlinFramework::UI::UIBasePage {
public:
    static constexpr const char* kBoundToast = "绑定成功";
    static constexpr const char* kFailedToast = "绑定失败";

    std::function<void(bool)> BindWxCallBack;
    Engine::Ref<Engine::Button> bindButton;   // wired to OnBindButtonClicked
    Engine::Ref<Engine::Button> closeButton;  // wired to OnCloseButtonClicked

    void OnBindButtonClicked();
    void OnCloseButtonClicked();

    // The binding of OnBindButtonClicked, awaitable for tests.
    Engine::Task<> BindAsync();

protected:
    void Awake() override;

private:
    static Engine::Task<> Bind(Engine::Ref<LinkWeChatWindow> self);
    void Finish(bool bound);

    bool m_binding = false;
};

void RegisterLinkWeChatWindow(Engine::ComponentRegistry& registry);
