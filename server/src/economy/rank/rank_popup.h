#pragma once

#include <vector>

#include "server/src/economy/rank/rank_board.h"
#include "server/src/ledger/ledger.h"

namespace QuizServer {

enum class RankPopupStatus : int { NotRanked = 0, RankedWithoutPrize = 1, PrizeToCollect = 2 };

// The result of the previous day's ranking as the popup tells it.
struct RankPopup {
    bool not_show = false;  // closed already, prize withdrawn, or nothing to tell (no run)
    int ranking = 0;
    int continuous_right_count = 0;
    int need_right_count = 0;  // more right answers in a row for the next step up
    RankPopupStatus status = RankPopupStatus::NotRanked;
};

RankPopup BuildRankPopup(const std::vector<RankPlace>& board, PlayerId player, int ownRun, bool closed,
                         bool prizeWithdrawn);

}  // namespace QuizServer
