/*
 * Remembers which rewards were credited for which question and counts them by day. The primary key
 * over player, source and question enforces the single claim, and Record learns from the insert
 * itself whether the claim was new. Both work in the caller's transaction.
 */
#include "server/src/rewards/reward_claims.h"

namespace QuizServer {

void RewardClaims::AddMigrations(MigrationList& migrations) {
    migrations.Add("rewards.001.claims",
                   "CREATE TABLE reward_claims ("
                   " player_id INTEGER NOT NULL REFERENCES players(id),"
                   " source INTEGER NOT NULL,"
                   " question INTEGER NOT NULL,"
                   " day INTEGER NOT NULL,"
                   " amount INTEGER NOT NULL,"
                   " created_at INTEGER NOT NULL,"
                   " PRIMARY KEY (player_id, source, question));"
                   "CREATE INDEX reward_claims_day ON reward_claims(player_id, source, day);");
}

bool RewardClaims::Record(Transaction& tx, PlayerId player, int source, std::int64_t question,
                          std::int64_t day, std::int64_t amount, std::int64_t now) {
    // The day is not part of the key, so a claim for the same question is refused on a later day
    // as well.
    tx.Prepare(
          "INSERT INTO reward_claims (player_id, source, question, day, amount, created_at)"
          " VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING")
        .BindAll(player, source, question, day, amount, now)
        .Run();
    // A duplicate changes no row instead of raising an error. The count belongs to the latest
    // statement, so nothing may run in between.
    return tx.Changes() == 1;
}

std::int64_t RewardClaims::CountOnDay(Transaction& tx, PlayerId player, int source, std::int64_t day) {
    Statement q =
        tx.Prepare("SELECT COUNT(*) FROM reward_claims WHERE player_id = ? AND source = ? AND day = ?");
    q.BindAll(player, source, day);
    // COUNT without grouping yields exactly one row, 0 when there are no claims, so the result of
    // the step needs no check.
    q.Step();
    return q.Int(0);
}

}  // namespace QuizServer
