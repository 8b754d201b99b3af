#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Movie::UI::ClockIn {

// The clock-in page, its day items, track segments and completion popup.
void RegisterClockInComponents(Engine::ComponentRegistry& registry);

}  // namespace Movie::UI::ClockIn
