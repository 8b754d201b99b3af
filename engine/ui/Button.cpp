/*
 * Lets a click with button 0, or a direct Press, raise onClick while the button is interactable.
 */
#include "engine/ui/Button.hpp"

#include "engine/ui/PointerEventData.hpp"

namespace Engine {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != 0) {
        return;
    }
    Press();
}

void Button::Press() {
    if (IsInteractable()) {
        onClick.Emit();
    }
}

}  // namespace Engine
