/*
 * Keeps withdrawals as rows of one table and answers questions by querying those rows: how many on
 * a day, which items were taken, which device came first. No separate counters exist, so a single
 * insert changes the answers together, within its transaction. Uniqueness of once keys is held by
 * the table itself.
 */
#include "server/src/economy/withdraw/withdrawal_store.h"

namespace QuizServer {

namespace {

// These names must match the table's CHECK list, and "item" also the literal in the item queries
// below.
const char* KindName(WithdrawalKind kind) {
    switch (kind) {
        case WithdrawalKind::Item:
            return "item";
        case WithdrawalKind::Wheel:
            return "wheel";
        case WithdrawalKind::Rank:
            return "rank";
    }
    return "item";
}

// Expects a statement that is bound but not yet stepped, with the sku in column 0; no rows give an
// empty set.
std::set<int> ReadSkus(Statement& q) {
    std::set<int> skus;
    while (q.Step()) {
        skus.insert(static_cast<int>(q.Int(0)));
    }
    return skus;
}

}  // namespace

void WithdrawalStore::AddMigrations(MigrationList& migrations) {
    // SQLite treats NULLs as distinct in a UNIQUE constraint, so a player may have many rows
    // without a once key but only one with "wheel:7". Another player can still use that same key.
    migrations.Add("withdraw.001.withdrawals",
                   "CREATE TABLE withdrawals ("
                   " id INTEGER PRIMARY KEY,"
                   " player_id INTEGER NOT NULL REFERENCES players(id),"
                   " kind TEXT NOT NULL CHECK (kind IN ('item', 'wheel', 'rank')),"
                   " sku_id INTEGER NOT NULL DEFAULT 0,"
                   " amount INTEGER NOT NULL CHECK (amount > 0),"
                   " openid TEXT NOT NULL,"
                   " android_id TEXT NOT NULL DEFAULT '',"
                   " day INTEGER NOT NULL,"
                   " created_at INTEGER NOT NULL,"
                   " once_key TEXT,"
                   " UNIQUE (player_id, once_key));"
                   "CREATE INDEX withdrawals_player_day ON withdrawals(player_id, day);");
}

std::int64_t WithdrawalStore::Add(Transaction& tx, const WithdrawalRecord& record) {
    Statement q = tx.Prepare(
        "INSERT INTO withdrawals (player_id, kind, sku_id, amount, openid, android_id, day, created_at, "
        "once_key)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id");
    // Fills placeholders 1 to 8; the ninth is bound separately because a missing key must be NULL.
    // An empty string would collide on the player's second such row.
    q.BindAll(record.player, KindName(record.kind), record.sku_id, record.amount, record.openid,
              record.android_id, record.day, record.now);
    if (record.once_key) {
        q.Bind(9, *record.once_key);
    } else {
        q.BindNull(9);
    }
    q.Step();
    return q.Int(0);
}

int WithdrawalStore::CountOnDay(Transaction& tx, PlayerId player, std::int64_t day) {
    Statement q = tx.Prepare("SELECT COUNT(*) FROM withdrawals WHERE player_id = ? AND day = ?");
    q.BindAll(player, day);
    q.Step();
    return static_cast<int>(q.Int(0));
}

// Only looks and reserves nothing; the constraint decides when Add runs.
bool WithdrawalStore::HasOnceKey(Transaction& tx, PlayerId player, std::string_view onceKey) {
    Statement q = tx.Prepare("SELECT 1 FROM withdrawals WHERE player_id = ? AND once_key = ?");
    q.BindAll(player, onceKey);
    return q.Step();
}

std::string WithdrawalStore::FirstDevice(Transaction& tx, PlayerId player) {
    // Rows without a device are skipped: '', 'A', 'B' in id order give 'A'.
    Statement q = tx.Prepare(
        "SELECT android_id FROM withdrawals WHERE player_id = ? AND android_id <> '' ORDER BY id LIMIT 1");
    q.BindAll(player);
    return q.Step() ? q.Text(0) : std::string();
}

std::set<int> WithdrawalStore::ItemsTaken(Transaction& tx, PlayerId player) {
    // Without the kind filter, wheel and rank rows would add their sku_id, 0 by default, to the
    // set.
    Statement q = tx.Prepare("SELECT DISTINCT sku_id FROM withdrawals WHERE player_id = ? AND kind = 'item'");
    q.BindAll(player);
    return ReadSkus(q);
}

std::set<int> WithdrawalStore::ItemsTakenOnDay(Transaction& tx, PlayerId player, std::int64_t day) {
    Statement q = tx.Prepare(
        "SELECT DISTINCT sku_id FROM withdrawals WHERE player_id = ? AND kind = 'item' AND day = ?");
    q.BindAll(player, day);
    return ReadSkus(q);
}

}  // namespace QuizServer
