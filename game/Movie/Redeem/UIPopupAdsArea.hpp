#pragma once

#include <string>

#include "game/OrlinFramework/UI/UIBase.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::Redeem {

// Placed in a popup template: shows the native ad of NativePlacement once while the
// popup is open (as soon as the SDK has one ready) and removes it when the popup goes.
class UIPopupAdsArea final : public OrlinFramework::UI::UIBase {
public:
    bool shouldShowAd = true;
    bool m_NativeShowed = false;
    // Set in the template.
    std::string NativePlacement;

protected:
    void Update() override;
    void OnDestroy() override;
};

void RegisterUIPopupAdsArea(Engine::ComponentRegistry& registry);

}  // namespace Movie::Redeem
