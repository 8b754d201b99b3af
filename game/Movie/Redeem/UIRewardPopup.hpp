#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Args.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/task/Task.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Config/UIParticleMove.hpp"
#include "game/Movie/Redeem/RewardType.hpp"
#include "game/Movie/SDK/Ads/AdsButton.hpp"
#include "game/OrlinFramework/UI/UIBasePage.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::Redeem {

// The popup of a coin or cash reward ("Redeem/Prefab/UIRewardPopup"), collected with a
// rewarded video that, in the doubling mode, doubles it. Collecting credits the reward
// on the server and tells the caller true; the close button (shown 3 s after opening)
// closes without it and tells the caller false.
//
// Arguments: [RewardType, int amount (coins or fen), std::function<void(bool)> closeAction
// (may be empty), int source, std::string adPlacement, DoubleType].
class UIRewardPopup final : public OrlinFramework::UI::UIBasePage {
public:
    // From the template.
    Engine::Ref<Engine::Transform> MainContent;
    Engine::Ref<Engine::Transform> TopBar;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Movie::SDK::Ads::AdsButton> AdsButton;
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Text> numText;
    std::shared_ptr<Engine::Sprite> CoinIcon;
    std::shared_ptr<Engine::Sprite> CashIcon;
    Engine::Ref<UIParticleMove> move;

    std::string nativePlacement = "ad_native";
    RewardType curType = RewardType::Coin;
    int32_t rewardNum = 0;
    std::function<void(bool)> closeAction;
    int32_t sourceId = 0;
    std::string adPlacement;
    DoubleType doubleType = DoubleType::Default;
    bool m_NativeShowed = false;
    Engine::Ref<Engine::Text> coinInfo;
    Engine::Ref<Engine::Text> cashInfo;

    // Fails (and the page closes again) when the arguments are not the six above, or the
    // type is not Coin or Cash.
    void OnCreate(const Engine::Args& objects) override;
    // The close button: no reward.
    void OnCloseClick();
    // The ad button earned the reward: doubles it when asked, plays the collect effect,
    // closes after 1.5 s, credits it on the server and tells the caller.
    void OnAdRewarded();

protected:
    void Awake() override;
    void Update() override;

private:
    void InitStatus();
    static Engine::Task<> Collect(Engine::Ref<UIRewardPopup> self);

    bool m_Collecting = false;
};

void RegisterUIRewardPopup(Engine::ComponentRegistry& registry);

}  // namespace Movie::Redeem
