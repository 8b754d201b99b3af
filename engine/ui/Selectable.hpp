#pragma once

#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/ui/EventInterfaces.hpp"

namespace Engine {

class Graphic;

// Tints for the states of a selectable.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
    Color pressedColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
    Color selectedColor{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
    Color disabledColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

// Base of the controls: interactable or not (canvas groups above can switch it off
// too), and a colour tint of its target graphic for normal, pressed and disabled.
class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition : uint8_t { None, ColorTint };

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool value);
    // Interactable, enabled on an active object, and allowed by the canvas groups above.
    bool IsInteractable() const;
    bool isPressed() const { return m_pressed; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    bool m_interactable = true;
    Transition m_transition = Transition::ColorTint;
    ColorBlock m_colors;
    Ref<Graphic> m_targetGraphic;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Notices canvas groups switching interaction on or off.
    void Update() override;
    void ApplyState(bool instant);

private:
    bool m_pressed = false;
    bool m_lastInteractable = true;
};

}  // namespace Engine
