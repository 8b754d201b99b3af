#pragma once

#include <cstdint>

#include "engine/reactive/Subscription.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

namespace Engine {
class ComponentRegistry;
}

// The balance block of the withdraw page: the player's cash in yuan and coins, kept up to
// date for the block's lifetime; its exchange button opens the coin exchange.
class WithdrawAccountStatus final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> cashNumber;
    Engine::Ref<Engine::Text> goldNumber;
    Engine::Ref<Engine::Button> exchangeButton;  // wired to OnExchangeClick
    int32_t _gold = 0;
    int32_t _cash = 0;

    void OnExchangeClick();

protected:
    void Awake() override;
};

void RegisterWithdrawAccountStatus(Engine::ComponentRegistry& registry);
