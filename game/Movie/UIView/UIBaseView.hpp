#pragma once

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Transform.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::UIView {

// A tab view of the main screen: a plain component of the main scene (not a page) with
// two children, "Bg" and "Content", that showing and hiding switch on and off. A tab
// whose own screen is not built yet carries this base as it is, with its empty state in
// "Content".
class UIBaseView : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Transform> Bg;
    Engine::Ref<Engine::Transform> Content;

    virtual void InitUI() {}
    // Activates Bg and Content.
    virtual void Show();
    // Deactivates both.
    virtual void Hide();

    // Whether Content is active (the view is the one on screen).
    bool IsShown() const;

protected:
    // Takes the children "Bg" and "Content" (a view without either is a broken scene:
    // std::runtime_error "需添加显示内容 Bg" / "... Content"), then InitUI.
    void Awake() override;
};

void RegisterUIBaseView(Engine::ComponentRegistry& registry);

}  // namespace Movie::UIView
