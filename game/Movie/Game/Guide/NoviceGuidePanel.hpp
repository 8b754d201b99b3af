#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/Movie/Game/Guide/GuideController.hpp"
#include "game/Movie/Game/Guide/Step.hpp"
#include "game/Movie/Game/Guide/View.hpp"

namespace Engine {
class ComponentRegistry;
}

// A guide of several steps laid out in a scene: one child per Step, in order. A step
// starts after its delay; the event name of the current step (NextStep) moves on to the
// next one, and past the last step onFinshGuide is raised.
class NoviceGuidePanel final : public View {
public:
    Engine::Ref<Movie::Game::Guide::GuideController> guideController;
    std::vector<Engine::Ref<Step>> steps;
    int currentStep = -1;
    Engine::Ref<Engine::Canvas> canvas;
    int tempStep = -1;
    bool isExcuting = false;
    Engine::Event<> onFinshGuide;

    static NoviceGuidePanel* Instance() { return _instance.Get(); }

    // Starts step `step` after its delay; ignored while another step is starting.
    void ExcuteStep(int step);
    // Moves past the current step when `eventName` is its event name.
    void NextStep(const std::string& eventName);
    // Hides the hole (a rectangular guide with no target); the panel stays shown.
    void Hide() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static Engine::Task<> StartStepAfterDelay(Engine::Ref<NoviceGuidePanel> self, int step, float delay);
    void StartStep();

    static Engine::Ref<NoviceGuidePanel> _instance;
};

void RegisterNoviceGuidePanel(Engine::ComponentRegistry& registry);
