#pragma once

#include <string>

#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/Movie/Game/Guide/GuideController.hpp"
#include "game/Movie/Game/Guide/View.hpp"

namespace Engine {
class ComponentRegistry;
}

// One step of the step-list guide: the control it spotlights, how the hole gets there,
// and the event name that moves the guide past it.
class Step final : public View {
public:
    std::string EventName;
    Engine::Ref<Engine::RectTransform> target;
    Movie::Game::Guide::GuideType guideType = Movie::Game::Guide::GuideType::Rect;
    float scale = 1;
    float scaleTime = 1;
    Movie::Game::Guide::TranslateType translateType = Movie::Game::Guide::TranslateType::Direct;
    float transTime = 1;
    // Kept on the hole's centre every frame (a hint beside the hole), when set.
    Engine::Ref<Engine::RectTransform> targetPos;
    float delayTime = 0;
    Engine::Ref<Movie::Game::Guide::GuideController> guideController;

    // Shows the step and points the hole at its target.
    void Execute(Engine::Canvas* canvas, Movie::Game::Guide::GuideController* controller);

protected:
    void LateUpdate() override;
};

void RegisterStep(Engine::ComponentRegistry& registry);
