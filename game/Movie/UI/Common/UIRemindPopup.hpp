#pragma once

#include <functional>
#include <string>

#include "engine/core/Args.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/task/Task.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/OrlinFramework/UI/UIBasePage.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::UI::Common {

// A reminder ("Common/UIRemindPopup"): a message and one confirm button. The caller may
// set OnConfirmAction on the page it gets back; confirming runs it, then closes.
class UIRemindPopup final : public OrlinFramework::UI::UIBasePage {
public:
    static constexpr const char* kPath = "Common/UIRemindPopup";

    Engine::Ref<Engine::Text> MessageLbl;
    Engine::Ref<Engine::Button> ConfirmBtn;
    std::function<void()> OnConfirmAction;

    // Opens the reminder with the message; the task gives the page (empty when the
    // template carries none) and fails when the template cannot be loaded.
    static Engine::Task<Engine::Ref<UIRemindPopup>> Show(std::string message);

    // The first argument, when it is text, is the message; anything else shows none.
    void OnCreate(const Engine::Args& objects) override;

protected:
    void Awake() override;

private:
    void Confirm();
};

void RegisterUIRemindPopup(Engine::ComponentRegistry& registry);

}  // namespace Movie::UI::Common
