#pragma once

#include "engine/scene/Ref.hpp"
#include "game/Movie/UIView/UIBaseView.hpp"
#include "game/Movie/UIView/ViewType.hpp"
#include "game/OrlinFramework/MonoSingleton.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::UIView {

// Switches the main screen's four tab views. It lives with the main scene.
class ViewController final
    : public OrlinFramework::MonoSingleton<ViewController, OrlinFramework::SingletonScope::Scene> {
public:
    Engine::Ref<UIBaseView> movieView;
    Engine::Ref<UIBaseView> drawView;
    Engine::Ref<UIBaseView> taskView;
    Engine::Ref<UIBaseView> meView;

    // Hides all views, then shows the one of `type`; any other value leaves all hidden.
    void ShowView(ViewType type);
    void HideAllView();

    // The view of `type`, or nullptr (none set, or not a tab).
    UIBaseView* ViewOf(ViewType type) const;
};

void RegisterViewController(Engine::ComponentRegistry& registry);

}  // namespace Movie::UIView
