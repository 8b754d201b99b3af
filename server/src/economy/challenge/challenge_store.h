#pragma once

#include <cstdint>
#include <set>

#include "server/src/ledger/ledger.h"
#include "server/src/storage/migrations.h"

namespace QuizServer {

// Claimed challenge milestones. The table itself keeps the two rules: a milestone is
// claimed once, and a player claims at most one a day.
class ChallengeStore {
public:
    static void AddMigrations(MigrationList& migrations);

    static std::set<int> Claimed(Transaction& tx, PlayerId player);
    static bool ClaimedOnDay(Transaction& tx, PlayerId player, std::int64_t day);
    // Throws ConstraintError when the milestone or the day's claim is taken.
    static void Add(Transaction& tx, PlayerId player, int challengeId, std::int64_t day, std::int64_t now);
};

}  // namespace QuizServer
