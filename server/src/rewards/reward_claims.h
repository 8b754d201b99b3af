#pragma once

#include <cstdint>

#include "server/src/ledger/ledger.h"

namespace QuizServer {

// Which per-question rewards a player was credited: at most one claim per source and
// question number (the quiz's question count at the time of the claim).
class RewardClaims {
public:
    static void AddMigrations(MigrationList& migrations);
    // False when the player already has a claim of this source for this question.
    static bool Record(Transaction& tx, PlayerId player, int source, std::int64_t question, std::int64_t day,
                       std::int64_t amount, std::int64_t now);
    static std::int64_t CountOnDay(Transaction& tx, PlayerId player, int source, std::int64_t day);
};

}  // namespace QuizServer
