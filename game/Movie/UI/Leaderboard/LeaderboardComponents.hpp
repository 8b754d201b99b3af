#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Movie::UI::Leaderboard {

// Today's ranking, its rows and the previous day's result popup.
void RegisterLeaderboardComponents(Engine::ComponentRegistry& registry);

}  // namespace Movie::UI::Leaderboard
