/*
 * Tints a target graphic to show whether the control is normal, pressed or disabled. Pointer
 * events and SetInteractable change the state and call ApplyState, which picks the colour. Update
 * polls IsInteractable because a canvas group can change the answer without telling this
 * component.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/scene/SceneObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerEventData.hpp"

namespace Engine {

void Selectable::SetInteractable(bool value) {
    if (value == m_interactable) {
        return;
    }
    m_interactable = value;
    if (!value) {
        m_pressed = false;
    }
    ApplyState(false);
}

bool Selectable::IsInteractable() const {
    return m_interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(sceneObject());
}

void Selectable::Awake() {
    // A graphic that was already assigned wins over the one on this object.
    if (!m_targetGraphic) {
        m_targetGraphic = GetComponent<Graphic>();
    }
}

void Selectable::OnEnable() {
    m_lastInteractable = IsInteractable();
    // Applied without a fade, so the control appears in its proper colour at once.
    ApplyState(true);
}

void Selectable::OnDisable() {
    m_pressed = false;
    if (Graphic* g = m_targetGraphic.Get()) {
        // Resets the tint to white whatever the transition, so a pressed or disabled colour
        // doesn't linger.
        g->CrossFadeColor(Color::White(), 0, true, true);
    }
}

void Selectable::Update() {
    const bool now = IsInteractable();
    if (now != m_lastInteractable) {
        m_lastInteractable = now;
        if (!now) {
            m_pressed = false;
        }
        ApplyState(false);
    }
}

void Selectable::ApplyState(bool instant) {
    Graphic* g = m_targetGraphic.Get();
    if (g == nullptr || m_transition != Transition::ColorTint) {
        return;
    }
    Color tint = m_colors.normalColor;
    // Disabled is tested first and so wins over pressed.
    if (!IsInteractable()) {
        tint = m_colors.disabledColor;
    } else if (m_pressed) {
        tint = m_colors.pressedColor;
    }
    g->CrossFadeColor(tint * m_colors.colorMultiplier, instant ? 0 : m_colors.fadeDuration, true, true);
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != 0 || !IsInteractable()) {
        return;
    }
    m_pressed = true;
    ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != 0) {
        return;
    }
    // Clears the press even if the control stopped being interactable while held.
    m_pressed = false;
    ApplyState(false);
}

}  // namespace Engine
