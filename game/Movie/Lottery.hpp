#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Args.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/task/Task.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Config/TurntableLevel.hpp"
#include "game/OrlinFramework/UI/UIBasePage.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie {

// The lottery wheel ("WithDraw/LotteryPrefab/Lottery"): a ring of eight prize cells lit in
// turn by a chase light. The server draws the prize; the light always runs four laps and
// stops on the eighth cell; the prize popup follows and the page closes. The page also
// closes itself when the chance lapses before a spin.
class Lottery final : public OrlinFramework::UI::UIBasePage {
public:
    static constexpr int kCellCount = 8;
    static constexpr double kStepSeconds = 0.125;
    static constexpr int32_t kStepBudget = 3200;
    static constexpr int32_t kStepCost = 100;

    Engine::Ref<Engine::Button> CloseBtn;
    Engine::Ref<Engine::Button> SpinBtn;
    std::vector<Engine::Ref<Engine::Image>> ItemImg;
    std::shared_ptr<Engine::Sprite> NomalSp;
    std::shared_ptr<Engine::Sprite> HighSp;
    Engine::Ref<Engine::Text> timeText;
    Engine::Ref<Engine::Image> HightImg;
    int32_t highIndex = 0;
    int32_t _spinCount = 0;
    bool shouldStop = false;
    bool _timerStarted = false;
    int32_t totalSec = 0;

    void OnCreate(const Engine::Args& objects) override;
    // One spin, started and not awaited; the task form for tests.
    void StartSpin();
    Engine::Task<> StartSpinAsync();
    Engine::Task<TurntableLevel> LotteryAni(int32_t count, int32_t rewardType, int32_t reward);
    Engine::Task<> getReward(int32_t reward, float amount, int32_t spinCount);
    void startTimer();
    void stopTimer();
    void OnClosedButton();

    // Cells lit by chase lights so far (for tests and tools).
    int32_t LitSteps() const { return m_litSteps; }
    bool IsTicking() const { return m_ticking; }
    // Whether the spin count has arrived and a spin may start.
    bool IsReady() const;

protected:
    void Start() override;

private:
    static Engine::Task<> GetServerData(Engine::Ref<Lottery> self);
    static Engine::Task<> StartTimer(Engine::Ref<Lottery> self);
    static Engine::Task<> StartTik(Engine::Ref<Lottery> self, uint64_t loop);
    static Engine::Task<> Spin(Engine::Ref<Lottery> self);
    static Engine::Task<TurntableLevel> Chase(Engine::Ref<Lottery> self, TurntableLevel level);
    static Engine::Task<> Reward(Engine::Ref<Lottery> self, int32_t reward, float amount, int32_t spinCount);
    void LightCell(int32_t index);

    uint64_t m_loop = 0;
    bool m_ticking = false;
    bool m_spinning = false;
    int32_t m_litSteps = 0;
};

void RegisterLottery(Engine::ComponentRegistry& registry);

}  // namespace Movie
