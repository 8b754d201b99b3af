#pragma once

#include <string>

#include "engine/core/Args.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/task/Task.hpp"
#include "engine/ui/Text.hpp"
#include "game/OrlinFramework/UI/UIBasePage.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::UI::Common {

// The common short-message toast ("Common/Prefab/UIToastPopup"): a dark rounded panel
// low on the screen that shows a message for two seconds. It takes no touches and
// pauses no popup; a new toast replaces the one showing.
class UIToastPopup final : public OrlinFramework::UI::UIBasePage {
public:
    static constexpr const char* kPath = "Common/Prefab/UIToastPopup";
    static constexpr double kShowSeconds = 2.0;

    Engine::Ref<Engine::Text> MessageLbl;

    // Shows the message for two seconds (started, not awaited; a failure to open goes to
    // the unobserved-error log).
    static void Show(std::string message);
    // The same flow, awaitable: ends when the toast has gone.
    static Engine::Task<> ShowAsync(std::string message);

    // The first argument, when it is text, is the message; anything else shows an empty
    // toast.
    void OnCreate(const Engine::Args& objects) override;
};

void RegisterUIToastPopup(Engine::ComponentRegistry& registry);

}  // namespace Movie::UI::Common
