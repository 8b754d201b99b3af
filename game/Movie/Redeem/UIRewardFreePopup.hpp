#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Args.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/task/Task.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/Config/UIParticleMove.hpp"
#include "game/OrlinFramework/UI/UIBasePage.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::Redeem {

// The popup of a cash reward the caller has already credited
// ("Redeem/Prefab/UIRewardFreePopup"): the player only collects it, no ad and nothing
// sent to the server. Arguments: [int amount in fen].
class UIRewardFreePopup final : public OrlinFramework::UI::UIBasePage {
public:
    // From the template.
    Engine::Ref<Engine::Transform> MainContent;
    Engine::Ref<Engine::Transform> TopBar;
    Engine::Ref<Engine::Button> GetBtn;
    Engine::Ref<Engine::Text> numText;
    Engine::Ref<UIParticleMove> move;

    std::string nativePlacement = "ad_native";
    int32_t rewardNum = 0;
    bool m_NativeShowed = false;
    Engine::Ref<Engine::Text> coinInfo;
    Engine::Ref<Engine::Text> cashInfo;

    void OnCreate(const Engine::Args& objects) override;
    // The collect button: the icons fly to the balance, the popup closes 1.5 s later.
    void OnCloseClick();

protected:
    void Awake() override;
    void Update() override;

private:
    void InitStatus();
    static Engine::Task<> Collect(Engine::Ref<UIRewardFreePopup> self);
};

void RegisterUIRewardFreePopup(Engine::ComponentRegistry& registry);

}  // namespace Movie::Redeem
