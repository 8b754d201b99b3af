/*
 * Records replay keys in a table whose primary key decides whether one is new, and deletes them by
 * timestamp.
 */
#include "server/src/envelope/seen_envelopes.h"

namespace QuizServer {

void SeenEnvelopes::AddMigrations(MigrationList& migrations) {
    migrations.Add("envelope.001.seen_envelopes",
                   "CREATE TABLE seen_envelopes ("
                   " replay_key TEXT PRIMARY KEY,"
                   " t INTEGER NOT NULL) WITHOUT ROWID;"
                   "CREATE INDEX seen_envelopes_t ON seen_envelopes(t);");
}

bool SeenEnvelopes::Record(Transaction& tx, std::string_view replayKey, std::int64_t t) {
    tx.Prepare("INSERT INTO seen_envelopes (replay_key, t) VALUES (?, ?) ON CONFLICT DO NOTHING")
        .BindAll(replayKey, t)
        .Run();
    // A known key makes the insert do nothing, so Changes() is 0 and the stored t stays.
    return tx.Changes() == 1;
}

void SeenEnvelopes::PruneBefore(Transaction& tx, std::int64_t oldest) {
    // Entries exactly at the limit stay.
    tx.Prepare("DELETE FROM seen_envelopes WHERE t < ?").BindAll(oldest).Run();
}

}  // namespace QuizServer
