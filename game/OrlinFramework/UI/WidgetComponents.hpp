#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace OrlinFramework::UI {

// Registers the widgets for template and scene files, by their full names, with their
// settings: "OrlinFramework.UI.ScaleableButton", "OrlinFramework.UI.BaseImage",
// "OrlinFramework.UI.CircleImage", "OrlinFramework.UI.FrameAnimation",
// "OrlinFramework.UI.AniText", "Movie.CircleMaskShine" and "UIMask"; also the engine's
// UI components they build on and the widgets' shaders. Safe to call again.
void RegisterWidgetComponents(Engine::ComponentRegistry& registry);

}  // namespace OrlinFramework::UI
