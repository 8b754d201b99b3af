#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/task/Task.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie {

// The timed cash chance won on the wheel: its amount, the countdown to its lapse and the
// withdrawal through the wheel's withdraw call.
class WithdrawCashChance final : public Engine::Behaviour {
public:
    static constexpr int32_t kUnknownReward = 99999;
    static constexpr const char* kNotEnoughToast = "当前金额未到达提现金额";

    Engine::Ref<Engine::SceneObject> finger;
    Engine::Ref<Engine::Text> timeText;
    Engine::Ref<Engine::Text> descText;
    Engine::Ref<Engine::Image> fillBar;
    Engine::Ref<Engine::Button> drawButton;  // wired to OnDrawButtonClicked
    bool shouldStop = false;
    int32_t totalSec = 0;
    bool timerStarted = false;
    int32_t _reward = kUnknownReward;

    void startTimer();
    Engine::Task<> StartTimerAsync();
    void stopTimer();
    void OnDrawButtonClicked();
    // The withdrawal of OnDrawButtonClicked when the cash allows it, awaitable for tests.
    // A withdrawal the server accepted used the chance up: the entry asks the server again
    // (and so hides), so that a spent chance is not offered.
    Engine::Task<> WithdrawAsync();

    // The amount text in yuan as fen, through single precision ("0.29" gives 28).
    static int32_t RewardFen(const std::string& amountText);
    static std::string WithdrawToast(int32_t code);
    bool IsTicking() const { return m_ticking; }

protected:
    void Awake() override;

private:
    static Engine::Task<> StartTimer(Engine::Ref<WithdrawCashChance> self);
    static Engine::Task<> StartTik(Engine::Ref<WithdrawCashChance> self, uint64_t loop);
    static Engine::Task<> Withdraw(Engine::Ref<WithdrawCashChance> self);
    void SetShown(bool shown);
    void Lapse();

    friend struct WithdrawCountdown;  // runs the countdown loop
    uint64_t m_loop = 0;
    bool m_ticking = false;
};

void RegisterWithdrawCashChance(Engine::ComponentRegistry& registry);

}  // namespace Movie
