/*
 * Finds a tab's two parts once in Awake and then switches them together. Until Awake has run both
 * references are empty, and showing or hiding changes nothing.
 */
#include "game/Movie/UIView/UIBaseView.hpp"

#include <stdexcept>
#include <string>

#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/SceneObject.hpp"

namespace Movie::UIView {
namespace {

Engine::Transform* RequireChild(const Engine::Transform& parent, const char* name) {
    Engine::Transform* child = parent.Find(name);
    if (child == nullptr) {
        throw std::runtime_error(std::string("需添加显示内容 ") + name);
    }
    return child;
}

void SetActive(const Engine::Ref<Engine::Transform>& part, bool active) {
    if (Engine::Transform* t = part.Get()) {
        t->sceneObject()->SetActive(active);
    }
}

}  // namespace

void UIBaseView::Awake() {
    // Bg is looked up first, so when both children are missing the error names Bg. A throw also
    // skips InitUI, which may therefore rely on both references.
    Bg = RequireChild(*transform(), "Bg");
    Content = RequireChild(*transform(), "Content");
    InitUI();
}

void UIBaseView::Show() {
    SetActive(Bg, true);
    SetActive(Content, true);
}

void UIBaseView::Hide() {
    SetActive(Bg, false);
    SetActive(Content, false);
}

bool UIBaseView::IsShown() const {
    const Engine::Transform* content = Content.Get();
    // Reads the object's own flag, so an inactive parent does not make this false.
    return content != nullptr && content->sceneObject()->activeSelf();
}

void RegisterUIBaseView(Engine::ComponentRegistry& registry) {
    registry.Register<UIBaseView>("Movie.UIView.UIBaseView");
}

}  // namespace Movie::UIView
