#pragma once

#include <cstdint>
#include <optional>

#include "server/src/economy/wheel/wheel_prizes.h"
#include "server/src/ledger/ledger.h"
#include "server/src/storage/migrations.h"

namespace QuizServer {

// A withdraw chance won on the wheel: `amount` fen may be withdrawn until `lapses_at`.
struct WithdrawChance {
    std::int64_t id = 0;
    std::int64_t amount = 0;
    std::int64_t starts_at = 0;
    std::int64_t lapses_at = 0;
};

// The spins of the wheel and the withdraw chances they won. All SQL of the wheel lives here.
class WheelStore {
public:
    static void AddMigrations(MigrationList& migrations);

    static int SpinCount(Transaction& tx, PlayerId player);
    static std::int64_t AddSpin(Transaction& tx, PlayerId player, const WheelPrize& prize, std::int64_t now);
    static void AddWithdrawChance(Transaction& tx, PlayerId player, std::int64_t spinId, std::int64_t amount,
                                  std::int64_t startsAt, std::int64_t lapsesAt);
    // The chance that is neither withdrawn nor lapsed at `now`, if any.
    static std::optional<WithdrawChance> OpenWithdrawChance(Transaction& tx, PlayerId player,
                                                            std::int64_t now);
    // False when the chance was withdrawn already.
    static bool MarkWithdrawn(Transaction& tx, std::int64_t chanceId, std::int64_t now);
};

}  // namespace QuizServer
