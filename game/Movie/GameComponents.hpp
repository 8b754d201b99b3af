#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Movie {

// Registers every component of the game that a template or scene file can carry (the
// framework's included), under its full dotted name ("Movie.UIBlock",
// "Movie.UI.Common.UIToastPopup", ...). Call it once at start, after the engine's own
// registrations; safe to call again. A new page class adds its registration here.
void RegisterGameComponents(Engine::ComponentRegistry& registry);

}  // namespace Movie
