#pragma once

#include "engine/core/Event.hpp"
#include "engine/ui/Selectable.hpp"

namespace Engine {

// A selectable that raises onClick when clicked while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    void OnPointerClick(PointerEventData& eventData) override;
    // Raises onClick as a click would (when interactable).
    void Press();
};

}  // namespace Engine
