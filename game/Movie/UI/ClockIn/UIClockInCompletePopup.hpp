#pragma once

#include <functional>

#include "engine/core/Args.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/OrlinFramework/UI/UIBasePage.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::UI::ClockIn {

// Today's clock-in is complete. On an award day its button leads to the withdraw tab
// ("去提现"), otherwise back to the quiz tab; either way the clock-in page closes too
// (through onPopupClose, set by it).
class UIClockInCompletePopup final : public OrlinFramework::UI::UIBasePage {
public:
    static constexpr const char* kPath = "ClockIn/UIClockInCompletePopup";

    Engine::Ref<Engine::Transform> Content;
    Engine::Ref<Engine::Button> StartBtn;
    Engine::Ref<Engine::Text> StartBtnText;
    std::function<void()> onPopupClose;

    bool IsAward() const { return _isAward; }

    // [bool award day]; without it the popup leads to the quiz tab.
    void OnCreate(const Engine::Args& objects) override;
    void OnClickStartBtn();

protected:
    void Awake() override;

private:
    bool _isAward = false;
};

void RegisterUIClockInCompletePopup(Engine::ComponentRegistry& registry);

}  // namespace Movie::UI::ClockIn
