#pragma once

#include "engine/scene/Ref.hpp"
#include "engine/ui/Button.hpp"
#include "game/OrlinFramework/UI/UIBasePage.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::UI::Common {

// The settings popup ("Common/Prefab/UISettingPopup") of the main screen's top bar:
// links to the privacy policy and the user agreement, and a close button.
class UISettingPopup final : public OrlinFramework::UI::UIBasePage {
public:
    static constexpr const char* kPath = "Common/Prefab/UISettingPopup";

    Engine::Ref<Engine::Button> privacyButton;
    Engine::Ref<Engine::Button> agreementButton;
    Engine::Ref<Engine::Button> closeButton;

protected:
    void Awake() override;
};

void RegisterUISettingPopup(Engine::ComponentRegistry& registry);

}  // namespace Movie::UI::Common
