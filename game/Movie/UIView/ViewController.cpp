/*
 * Keeps at most one tab on screen by hiding all four before showing the chosen one. Choosing the
 * tab already shown therefore runs its Hide and Show again, which for a TaskView reloads the
 * leaderboard.
 */
#include "game/Movie/UIView/ViewController.hpp"

#include "engine/scene/ComponentRegistry.hpp"

namespace Movie::UIView {

void ViewController::ShowView(ViewType type) {
    HideAllView();
    if (UIBaseView* view = ViewOf(type)) {
        view->Show();
    }
}

void ViewController::HideAllView() {
    for (UIBaseView* view : {movieView.Get(), drawView.Get(), taskView.Get(), meView.Get()}) {
        // A tab without a view is skipped, so a partly wired scene still switches.
        if (view != nullptr) {
            view->Hide();
        }
    }
}

UIBaseView* ViewController::ViewOf(ViewType type) const {
    switch (type) {
        case ViewType::MovieType:
            return movieView.Get();
        case ViewType::DrawType:
            return drawView.Get();
        case ViewType::TaskType:
            return taskView.Get();
        case ViewType::MeType:
            return meView.Get();
    }
    // Reached only by a value outside the enum, such as one cast from the integer 4.
    return nullptr;
}

void RegisterViewController(Engine::ComponentRegistry& registry) {
    registry.Register<ViewController>("Movie.UIView.ViewController")
        .Field("movieView", &ViewController::movieView)
        .Field("drawView", &ViewController::drawView)
        .Field("taskView", &ViewController::taskView)
        .Field("meView", &ViewController::meView);
}

}  // namespace Movie::UIView
