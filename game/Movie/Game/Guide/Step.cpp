#include "game/Movie/Game/Guide/Step.hpp"

#include "engine/scene/ComponentRegistry.hpp"

void Step::Execute(Engine::Canvas* canvas, Movie::Game::Guide::GuideController* controller) {
    guideController = Engine::Ref<Movie::Game::Guide::GuideController>(controller);
    Show();
    if (controller != nullptr) {
        controller->Guide(canvas, target.Get(), guideType, scale, scaleTime, translateType, transTime);
    }
}

void Step::LateUpdate() {
    Engine::RectTransform* pos = targetPos.Get();
    const Movie::Game::Guide::GuideController* controller = guideController.Get();
    if (pos == nullptr || controller == nullptr) {
        return;
    }
    // The centre is in the canvas's coordinates, which is the space of a rect whose
    // parent fills the canvas; the hint sits there at that offset from the middle.
    const Engine::Vector3 c = controller->Center();
    pos->SetAnchoredPosition({c.x, c.y});
}

void RegisterStep(Engine::ComponentRegistry& registry) {
    registry.Register<Step>("Step")
        .Field("EventName", &Step::EventName)
        .Field("target", &Step::target)
        .Field("guideType", &Step::guideType)
        .Field("scale", &Step::scale)
        .Field("scaleTime", &Step::scaleTime)
        .Field("translateType", &Step::translateType)
        .Field("transTime", &Step::transTime)
        .Field("targetPos", &Step::targetPos)
        .Field("delayTime", &Step::delayTime);
}
