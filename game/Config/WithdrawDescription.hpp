#pragma once

#include <string>

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/ui/Text.hpp"

namespace Engine {
class ComponentRegistry;
}

// The description block of the withdraw page: the conditions of the selected amount.
class WithdrawDescription final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> describe;

    void updateDescribe(const std::string& updateText);
};

void RegisterWithdrawDescription(Engine::ComponentRegistry& registry);
