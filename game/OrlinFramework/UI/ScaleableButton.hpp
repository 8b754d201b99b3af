#pragma once

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/EventInterfaces.hpp"

namespace Engine {
class Button;
class ComponentRegistry;
}  // namespace Engine

namespace OrlinFramework::UI {

// Squashes its object while pressed and bounces it back on release, as long as the
// button on the same object takes clicks.
class ScaleableButton : public Engine::Behaviour,
                        public Engine::IPointerDownHandler,
                        public Engine::IPointerUpHandler {
public:
    float downScale = 0.9f;
    float upScale = 1.1f;
    float downDuration = 0.2f;
    float upDuration = 0.1f;
    float resetDuration = 0.1f;

    // The button on the same object, looked up on first use; nullptr when there is none.
    Engine::Button* Button();
    // The button exists, is enabled and is interactable.
    bool Interactable();

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

protected:
    void OnDestroy() override;

private:
    friend void RegisterWidgetComponents(Engine::ComponentRegistry& registry);
    Engine::Tween ScaleTo(float scale, float seconds);

    Engine::Ref<Engine::Button> m_button;
    Engine::Tween scaleTween;
};

}  // namespace OrlinFramework::UI
