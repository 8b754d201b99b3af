#pragma once

#include <cstdint>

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

// The wheel entry of the withdraw page: shown while the server reports a wheel chance,
// with the countdown to its lapse; its button opens the wheel. One countdown loop at a
// time: a later startTimer only refreshes the seconds left.
class WithdrawChance final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::SceneObject> finger;
    Engine::Ref<Engine::Text> timeText;
    Engine::Ref<Engine::Image> fillBar;
    Engine::Ref<Engine::Button> drawButton;  // wired to OnDrawButtonClicked
    bool shouldStop = false;
    int32_t totalSec = 0;
    bool timerStarted = false;

    // Shows the entry: startTimer, then the finger.
    void Show();
    void startTimer();
    Engine::Task<> StartTimerAsync();
    void stopTimer();
    void OnDrawButtonClicked();

    // Whether a countdown loop is running (for tests and tools).
    bool IsTicking() const { return m_ticking; }

protected:
    void Awake() override;

private:
    static Engine::Task<> StartTimer(Engine::Ref<WithdrawChance> self);
    static Engine::Task<> StartTik(Engine::Ref<WithdrawChance> self, uint64_t loop);
    void Lapse();

    friend struct WithdrawCountdown;  // runs the countdown loop
    uint64_t m_loop = 0;              // the running loop's number; an older loop that sees another ends
    bool m_ticking = false;
};

void RegisterWithdrawChance(Engine::ComponentRegistry& registry);

}  // namespace Movie
