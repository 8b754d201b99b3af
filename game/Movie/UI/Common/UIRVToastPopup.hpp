#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Args.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/task/Task.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Movie/Redeem/RewardType.hpp"
#include "game/OrlinFramework/UI/UIBasePage.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::UI::Common {

// The reward toast ("Redeem/Prefab/UIRVToastPopup") after a doubled reward: a red-packet
// ribbon with the credited amount, shown for 1.5 seconds. It takes no touches and stays
// out of the popup stack.
class UIRVToastPopup final : public OrlinFramework::UI::UIBasePage {
public:
    static constexpr const char* kPath = "Redeem/Prefab/UIRVToastPopup";
    static constexpr double kShowSeconds = 1.5;

    Redeem::RewardType type = Redeem::RewardType::Cash;
    Engine::Ref<Engine::Text> numLbl;
    // Optional: the unit after the amount and the picture before it, which a coin reward
    // changes to "颗" and `CoinIcon` (the template shows cash).
    Engine::Ref<Engine::Text> unitLbl;
    Engine::Ref<Engine::Image> icon;
    std::shared_ptr<Engine::Sprite> CoinIcon;

    // Shows `message` (fen for cash, else a count) for 1.5 s; started, not awaited.
    static void Show(int32_t message, Redeem::RewardType type);
    // The same flow, awaitable: ends when the toast has gone.
    static Engine::Task<> ShowAsync(int32_t message, Redeem::RewardType type);

    // [int amount, RewardType]: cash in yuan with two decimals, anything else as a whole
    // number of coins.
    void OnCreate(const Engine::Args& objects) override;
};

void RegisterUIRVToastPopup(Engine::ComponentRegistry& registry);

}  // namespace Movie::UI::Common
