#include "server/src/envelope/seen_envelopes.h"

namespace QuizServer {

void SeenEnvelopes::AddMigrations(MigrationList& migrations) {
    migrations.Add("envelope.001.seen_envelopes",
                   "CREATE TABLE seen_envelopes ("
                   " replay_key TEXT PRIMARY KEY,"
                   " t INTEGER NOT NULL) WITHOUT ROWID;"
                   "CREATE INDEX seen_envelopes_t ON seen_envelopes(t);");
    // Keyed by time first: timestamps are close to now, so each insert lands at the end of
    // one tree and a commit rewrites a few pages, where random keys touched a page per
    // envelope in two trees and grew the write-ahead log by megabytes a second under load.
    migrations.Add("envelope.002.seen_envelopes_by_time",
                   "CREATE TABLE seen_envelopes_by_time ("
                   " t INTEGER NOT NULL,"
                   " replay_key TEXT NOT NULL,"
                   " PRIMARY KEY (t, replay_key)) WITHOUT ROWID;"
                   "INSERT INTO seen_envelopes_by_time SELECT t, replay_key FROM seen_envelopes;"
                   "DROP TABLE seen_envelopes;"
                   "ALTER TABLE seen_envelopes_by_time RENAME TO seen_envelopes;");
}

bool SeenEnvelopes::Record(Transaction& tx, std::string_view replayKey, std::int64_t t) {
    // The key holds the envelope's own timestamp, so one envelope always has the same (t, key).
    tx.Prepare("INSERT INTO seen_envelopes (t, replay_key) VALUES (?, ?) ON CONFLICT DO NOTHING")
        .BindAll(t, replayKey)
        .Run();
    return tx.Changes() == 1;
}

void SeenEnvelopes::PruneBefore(Transaction& tx, std::int64_t oldest) {
    tx.Prepare("DELETE FROM seen_envelopes WHERE t < ?").BindAll(oldest).Run();
}

}  // namespace QuizServer
