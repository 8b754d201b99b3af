#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Movie::UI::Common {

// Registers the pages of a round's end: the success and fail popups, the combo badge
// and the reward toast.
void RegisterRoundResultPages(Engine::ComponentRegistry& registry);

}  // namespace Movie::UI::Common
