#pragma once

#include <cstdint>
#include <string_view>

#include "server/src/storage/database.h"
#include "server/src/storage/migrations.h"

namespace QuizServer {

// The replay keys of the envelopes accepted inside the timestamp window, kept in the
// database so that a restart does not forget them (the in-memory ReplayGuard answers
// repeats quickly; this table is what survives). Entries whose timestamp has left the
// window are pruned: such an envelope is refused as stale anyway.
class SeenEnvelopes {
public:
    static void AddMigrations(MigrationList& migrations);

    // True when the key was not recorded before (and records it).
    static bool Record(Transaction& tx, std::string_view replayKey, std::int64_t t);
    // Drops the entries with a timestamp before `oldest`.
    static void PruneBefore(Transaction& tx, std::int64_t oldest);
};

}  // namespace QuizServer
