/*
 * Decides what the result popup says about a finished day from a ready board, the player's own run
 * and the two marks that end a prize. It reads no storage.
 */
#include "server/src/economy/rank/rank_popup.h"

#include <algorithm>

namespace QuizServer {

RankPopup BuildRankPopup(const std::vector<RankPlace>& board, PlayerId player, int ownRun, bool closed,
                         bool prizeWithdrawn) {
    RankPopup popup;
    popup.continuous_right_count = ownRun;
    // Hiding does not cut the work short; place, status and needed answers are still filled in
    // below.
    popup.not_show = closed || prizeWithdrawn || ownRun <= 0;
    const auto place = FindRankPlace(board, player);
    // With a last place run of 4 and an own run of 2, the player needs 3 more.
    if (!place) {
        // Off the board: it is full, so the last place has to be beaten.
        popup.need_right_count = board.empty() ? 1 : std::max(1, board.back().entry.best_run + 1 - ownRun);
        return popup;
    }
    popup.ranking = place->ranking;
    if (place->reward_cash > 0) {
        popup.status = RankPopupStatus::PrizeToCollect;
    } else {
        popup.status = RankPopupStatus::RankedWithoutPrize;
        popup.need_right_count = RunNeededForPrize(board, ownRun);
    }
    return popup;
}

}  // namespace QuizServer
