/*
 * Runs a list of guide steps one at a time, each started after its own delay and finished by a
 * named event. ExcuteStep notes the wanted step in tempStep and raises isExcuting; the delayed
 * task then calls StartStep, which makes it the current step and lowers the flag. NextStep moves
 * on when the event matches, or emits onFinshGuide after the last step.
 */
#include "game/Movie/Game/Guide/NoviceGuidePanel.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/task/Cancellation.hpp"
#include "engine/task/Delay.hpp"

Engine::Ref<NoviceGuidePanel> NoviceGuidePanel::_instance;

void NoviceGuidePanel::Awake() {
    _instance = Engine::Ref<NoviceGuidePanel>(this);
    guideController =
        Engine::Ref<Movie::Game::Guide::GuideController>(GetComponent<Movie::Game::Guide::GuideController>());
    if (Engine::Canvas* parent = GetComponentInParent<Engine::Canvas>(true)) {
        canvas = Engine::Ref<Engine::Canvas>(parent->rootCanvas());
    }
    // Steps are numbered in child order, and children without a Step are skipped, so an index
    // counts steps, not children.
    steps.clear();
    Engine::Transform* t = transform();
    for (size_t i = 0; i < t->childCount(); ++i) {
        if (Step* step = t->GetChild(i)->sceneObject()->GetComponent<Step>()) {
            steps.emplace_back(step);
        }
    }
}

void NoviceGuidePanel::OnDestroy() {
    // A newer panel may have taken the slot already; only the owner clears it.
    if (_instance.Get() == this) {
        _instance = {};
    }
}

void NoviceGuidePanel::ExcuteStep(int step) {
    // Requests are dropped, not queued, while a start is pending.
    if (isExcuting) {
        return;
    }
    Show();
    for (const Engine::Ref<Step>& s : steps) {
        if (Step* each = s.Get()) {
            each->Hide();
        }
    }
    tempStep = step;
    isExcuting = true;
    if (step < 0 || step >= static_cast<int>(steps.size()) || !steps[static_cast<size_t>(step)]) {
        // Nothing to start: the guide must not stay "starting", which would ignore every
        // later step.
        Engine::Log::Warning("NoviceGuidePanel: no step " + std::to_string(step));
        isExcuting = false;
        return;
    }
    const float delay = steps[static_cast<size_t>(step)]->delayTime;
    StartStepAfterDelay(Engine::Ref<NoviceGuidePanel>(this), step, delay).Forget();
}

// Takes a Ref instead of using this, since the panel may be destroyed during the wait: self is
// resolved again afterwards before use.
Engine::Task<> NoviceGuidePanel::StartStepAfterDelay(Engine::Ref<NoviceGuidePanel> self, int step,
                                                     float delay) {
    if (delay > 0) {
        try {
            Engine::Task<> wait = Engine::Delay(delay, self->DestroyToken());
            co_await wait;
        } catch (const Engine::OperationCanceledException&) {
            co_return;  // the panel went meanwhile
        }
    }
    if (NoviceGuidePanel* panel = self.Get(); panel != nullptr && panel->tempStep == step) {
        panel->StartStep();
    }
}

void NoviceGuidePanel::StartStep() {
    currentStep = tempStep;
    if (Step* step = steps[static_cast<size_t>(currentStep)].Get()) {
        step->Execute(canvas.Get(), guideController.Get());
    }
    // Lowered only after Execute, so a step request made from inside it is ignored.
    isExcuting = false;
}

void NoviceGuidePanel::NextStep(const std::string& eventName) {
    if (currentStep < 0 || currentStep >= static_cast<int>(steps.size())) {
        return;
    }
    const Step* current = steps[static_cast<size_t>(currentStep)].Get();
    // Only the current step's own event advances the guide.
    if (current == nullptr || eventName != current->EventName) {
        return;
    }
    if (currentStep + 1 < static_cast<int>(steps.size())) {
        // Drops the old target while the next step's delay runs; without a target the mask takes
        // touches everywhere.
        Hide();
        ExcuteStep(currentStep + 1);
    } else {
        onFinshGuide.Emit();
    }
}

void NoviceGuidePanel::Hide() {
    if (Movie::Game::Guide::GuideController* controller = guideController.Get()) {
        controller->Guide(canvas.Get(), nullptr, Movie::Game::Guide::GuideType::Rect,
                          Movie::Game::Guide::TranslateType::Direct, 0);
    }
}

void RegisterNoviceGuidePanel(Engine::ComponentRegistry& registry) {
    registry.Register<NoviceGuidePanel>("NoviceGuidePanel");
}
