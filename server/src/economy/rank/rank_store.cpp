/*
 * Reads a day's longest runs from the quiz streak table and remembers which result popups a player
 * has closed. A close is one row per player and ranking day, so its presence alone answers
 * PopupClosed. The queries run in the caller's transaction.
 */
#include "server/src/economy/rank/rank_store.h"

namespace QuizServer {

void RankStore::AddMigrations(MigrationList& migrations) {
    migrations.Add("rank.001.popup_closes",
                   "CREATE TABLE rank_popup_closes ("
                   " player_id INTEGER NOT NULL REFERENCES players(id),"
                   " rank_day INTEGER NOT NULL,"
                   " closed_at INTEGER NOT NULL,"
                   " PRIMARY KEY (player_id, rank_day));");
}

// Runs of zero are left out, so a quiet day gives fewer rows than the board holds, or none. Ties
// go to the lower player id, which keeps the order the same on every read.
std::vector<RankEntry> RankStore::TopRunsOnDay(Transaction& tx, std::int64_t day) {
    // FIXME: reads the quiz family's daily-streak table directly; a query of the quiz
    // counters for a day's top runs would keep its schema to itself.
    Statement q = tx.Prepare(
        "SELECT player_id, best FROM quiz_daily_streaks WHERE day = ? AND best > 0"
        " ORDER BY best DESC, player_id LIMIT ?");
    q.BindAll(day, kRankBoardSize);
    std::vector<RankEntry> entries;
    while (q.Step()) {
        entries.push_back({q.Int(0), static_cast<int>(q.Int(1))});
    }
    return entries;
}

bool RankStore::PopupClosed(Transaction& tx, PlayerId player, std::int64_t rankDay) {
    Statement q = tx.Prepare("SELECT 1 FROM rank_popup_closes WHERE player_id = ? AND rank_day = ?");
    q.BindAll(player, rankDay);
    return q.Step();
}

// A repeated close meets the primary key and is ignored, so the first closed_at stays.
void RankStore::ClosePopup(Transaction& tx, PlayerId player, std::int64_t rankDay, std::int64_t now) {
    tx.Prepare(
          "INSERT INTO rank_popup_closes (player_id, rank_day, closed_at) VALUES (?, ?, ?)"
          " ON CONFLICT (player_id, rank_day) DO NOTHING")
        .BindAll(player, rankDay, now)
        .Run();
}

}  // namespace QuizServer
