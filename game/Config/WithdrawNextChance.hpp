#pragma once

#include <cstdint>

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/task/Task.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace Engine {
class ComponentRegistry;
}

// The withdraw page's progress towards the next wheel chance: the right answers still
// needed and a bar over the current withdraw target.
class WithdrawNextChance final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> remainText;
    int32_t _goal = 0;
    Engine::Ref<Engine::Image> fillBar;
    Engine::Ref<Engine::Button> withdrawButton;  // wired to OnWithdrawButtonClicked

    // Started and not awaited; UpdateQuestionNumberAsync is the same as a task.
    void updateQuestionNumber();
    Engine::Task<> UpdateQuestionNumberAsync();
    void OnWithdrawButtonClicked();

    // The progress text and the bar width for the server's counters.
    static std::string RemainText(int32_t need, int32_t right);
    static float BarWidth(int32_t need, int32_t right, int32_t target);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    static Engine::Task<> UpdateQuestionNumber(Engine::Ref<WithdrawNextChance> self);
};

void RegisterWithdrawNextChance(Engine::ComponentRegistry& registry);
