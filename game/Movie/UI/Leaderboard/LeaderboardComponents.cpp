/*
 * Adds the row, board and popup component types to the registry it is given, by calling each
 * type's own register function in turn.
 */
#include "game/Movie/UI/Leaderboard/LeaderboardComponents.hpp"

#include "game/Movie/UI/Leaderboard/UILeaderboard.hpp"
#include "game/Movie/UI/Leaderboard/UIRankItem.hpp"
#include "game/Movie/UI/Leaderboard/UIRankPopup.hpp"

namespace Movie::UI::Leaderboard {

void RegisterLeaderboardComponents(Engine::ComponentRegistry& registry) {
    RegisterUIRankItem(registry);
    RegisterUILeaderboard(registry);
    RegisterUIRankPopup(registry);
}

}  // namespace Movie::UI::Leaderboard
