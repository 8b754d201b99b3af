#pragma once

#include "engine/scene/Ref.hpp"
#include "engine/ui/Button.hpp"
#include "game/OrlinFramework/UI/UIBasePage.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::UI::Common {

// The consent popup ("Common/Prefab/UIPrivacyPopup") the loading page shows while the
// player has not agreed to the user agreement and the privacy policy. Agreeing stores
// the consent (the loading page watches it and starts the login); declining only
// explains that the app needs it, so the popup stays until the player agrees.
class UIPrivacyPopup final : public OrlinFramework::UI::UIBasePage {
public:
    static constexpr const char* kPath = "Common/Prefab/UIPrivacyPopup";
    static constexpr const char* kDisagreeMessage = "您需要同意授权，才能继续使用本APP";

    Engine::Ref<Engine::Button> agreeButton;
    Engine::Ref<Engine::Button> disagreeButton;
    Engine::Ref<Engine::Button> termButton;
    Engine::Ref<Engine::Button> privacyButton;

protected:
    void Awake() override;

private:
    void Agree();
    void Disagree();
};

void RegisterUIPrivacyPopup(Engine::ComponentRegistry& registry);

}  // namespace Movie::UI::Common
