#pragma once

#include <cstdint>
#include <vector>

#include "server/src/economy/rank/rank_board.h"
#include "server/src/ledger/ledger.h"
#include "server/src/storage/migrations.h"

namespace QuizServer {

// The leaderboard's storage: the day's best runs (kept by the quiz counters) and the
// result popups the players have closed.
class RankStore {
public:
    static void AddMigrations(MigrationList& migrations);

    // The longest runs of a day, enough of them for the board.
    static std::vector<RankEntry> TopRunsOnDay(Transaction& tx, std::int64_t day);
    static bool PopupClosed(Transaction& tx, PlayerId player, std::int64_t rankDay);
    static void ClosePopup(Transaction& tx, PlayerId player, std::int64_t rankDay, std::int64_t now);
};

}  // namespace QuizServer
