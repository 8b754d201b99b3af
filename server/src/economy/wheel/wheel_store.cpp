/*
 * Stores spins and the withdraw chances they won in two tables, working inside the transaction the
 * caller passes. A chance refers to its spin, so AddSpin has to run first and hand its id to
 * AddWithdrawChance. Whether a chance is open is not stored but worked out on reading: it is open
 * while withdrawn_at is null and lapses_at lies after the caller's `now`.
 */
#include "server/src/economy/wheel/wheel_store.h"

namespace QuizServer {

void WheelStore::AddMigrations(MigrationList& migrations) {
    // The CHECK on prize_type repeats the values of WheelPrizeType, so a new prize kind needs a
    // migration too. UNIQUE on spin_id allows one chance per spin.
    migrations.Add(
        "wheel.001.spins",
        "CREATE TABLE wheel_spins ("
        " id INTEGER PRIMARY KEY,"
        " player_id INTEGER NOT NULL REFERENCES players(id),"
        " prize_type INTEGER NOT NULL CHECK (prize_type IN (1, 2, 3)),"
        " amount INTEGER NOT NULL CHECK (amount > 0),"
        " spun_at INTEGER NOT NULL);"
        "CREATE INDEX wheel_spins_player ON wheel_spins(player_id);"
        "CREATE TABLE wheel_withdraw_chances ("
        " id INTEGER PRIMARY KEY,"
        " player_id INTEGER NOT NULL REFERENCES players(id),"
        " spin_id INTEGER NOT NULL UNIQUE REFERENCES wheel_spins(id),"
        " amount INTEGER NOT NULL CHECK (amount > 0),"
        " starts_at INTEGER NOT NULL,"
        " lapses_at INTEGER NOT NULL,"
        " withdrawn_at INTEGER);"
        "CREATE INDEX wheel_withdraw_chances_player ON wheel_withdraw_chances(player_id, lapses_at);");
}

int WheelStore::SpinCount(Transaction& tx, PlayerId player) {
    Statement q = tx.Prepare("SELECT COUNT(*) FROM wheel_spins WHERE player_id = ?");
    q.BindAll(player);
    // COUNT yields a row even for a player without spins, so the result of Step needs no test.
    q.Step();
    return static_cast<int>(q.Int(0));
}

std::int64_t WheelStore::AddSpin(Transaction& tx, PlayerId player, const WheelPrize& prize,
                                 std::int64_t now) {
    Statement q = tx.Prepare(
        "INSERT INTO wheel_spins (player_id, prize_type, amount, spun_at) VALUES (?, ?, ?, ?) RETURNING id");
    // A single Step both inserts the row and lands on the id that RETURNING gives back.
    q.BindAll(player, static_cast<int>(prize.type), prize.amount, now).Step();
    return q.Int(0);
}

void WheelStore::AddWithdrawChance(Transaction& tx, PlayerId player, std::int64_t spinId, std::int64_t amount,
                                   std::int64_t startsAt, std::int64_t lapsesAt) {
    tx.Prepare(
          "INSERT INTO wheel_withdraw_chances (player_id, spin_id, amount, starts_at, lapses_at) VALUES (?, "
          "?, ?, ?, "
          "?)")
        .BindAll(player, spinId, amount, startsAt, lapsesAt)
        .Run();
}

std::optional<WithdrawChance> WheelStore::OpenWithdrawChance(Transaction& tx, PlayerId player,
                                                             std::int64_t now) {
    // The comparison is strict: a chance lapsing at 1600 is open at 1599 and gone at 1600. If
    // several were open, the one lapsing last would be taken.
    Statement q = tx.Prepare(
        "SELECT id, amount, starts_at, lapses_at FROM wheel_withdraw_chances"
        " WHERE player_id = ? AND withdrawn_at IS NULL AND lapses_at > ? ORDER BY lapses_at DESC LIMIT 1");
    q.BindAll(player, now);
    if (!q.Step()) {
        return std::nullopt;
    }
    // The columns are read by position, so the SELECT list and the fields of WithdrawChance must
    // keep the same order.
    return WithdrawChance{q.Int(0), q.Int(1), q.Int(2), q.Int(3)};
}

bool WheelStore::MarkWithdrawn(Transaction& tx, std::int64_t chanceId, std::int64_t now) {
    // The IS NULL condition keeps the first withdrawal time: a second mark changes no row, and the
    // method returns false.
    tx.Prepare("UPDATE wheel_withdraw_chances SET withdrawn_at = ? WHERE id = ? AND withdrawn_at IS NULL")
        .BindAll(now, chanceId)
        .Run();
    return tx.Changes() == 1;
}

}  // namespace QuizServer
