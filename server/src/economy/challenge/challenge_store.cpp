/*
 * Keeps one row per claimed milestone and answers which ids a player has claimed and whether a
 * given day is used up. The methods hold no state and work in the caller's transaction, so a check
 * and the following Add can share one.
 */
#include "server/src/economy/challenge/challenge_store.h"

namespace QuizServer {

// The primary key blocks a second claim of the same milestone, and the unique pair of player and
// day blocks a second claim on one day, even if a caller skips the checks.
void ChallengeStore::AddMigrations(MigrationList& migrations) {
    migrations.Add("challenge.001.claims",
                   "CREATE TABLE challenge_claims ("
                   " player_id INTEGER NOT NULL REFERENCES players(id),"
                   " challenge_id INTEGER NOT NULL,"
                   " day INTEGER NOT NULL,"
                   " claimed_at INTEGER NOT NULL,"
                   " PRIMARY KEY (player_id, challenge_id),"
                   " UNIQUE (player_id, day));");
}

std::set<int> ChallengeStore::Claimed(Transaction& tx, PlayerId player) {
    Statement q = tx.Prepare("SELECT challenge_id FROM challenge_claims WHERE player_id = ?");
    q.BindAll(player);
    std::set<int> ids;
    while (q.Step()) {
        ids.insert(static_cast<int>(q.Int(0)));
    }
    return ids;
}

bool ChallengeStore::ClaimedOnDay(Transaction& tx, PlayerId player, std::int64_t day) {
    Statement q = tx.Prepare("SELECT 1 FROM challenge_claims WHERE player_id = ? AND day = ?");
    q.BindAll(player, day);
    // A row's existence is the whole answer, so the selected value is never read.
    return q.Step();
}

void ChallengeStore::Add(Transaction& tx, PlayerId player, int challengeId, std::int64_t day,
                         std::int64_t now) {
    tx.Prepare("INSERT INTO challenge_claims (player_id, challenge_id, day, claimed_at) VALUES (?, ?, ?, ?)")
        .BindAll(player, challengeId, day, now)
        .Run();
}

}  // namespace QuizServer
