/*
 * Keeps each granted card as one row that moves from granted to completed to credited by filling
 * two timestamps that start as NULL. Reads select rows by which timestamp is still missing, and
 * the updates repeat that condition, so doing a step twice changes nothing. Callers check
 * HasPeriod before granting, and take the id for MarkCredited from Uncredited.
 */
#include "server/src/economy/scratch/scratch_card_store.h"

namespace QuizServer {

namespace {

// Expects the columns id, card_no and is_free in this order, so both queries that use it must keep
// their select lists alike.
std::vector<ScratchCardRow> ReadRows(Statement& q) {
    std::vector<ScratchCardRow> rows;
    while (q.Step()) {
        rows.push_back({q.Int(0), static_cast<int>(q.Int(1)), q.Int(2) != 0});
    }
    return rows;
}

}  // namespace

void ScratchCardStore::AddMigrations(MigrationList& migrations) {
    // The CHECK rules out a credit without a completion. The UNIQUE pairs allow a slot and a card
    // number once per player and period, so an update by card number touches at most one row.
    migrations.Add("scratch.001.cards",
                   "CREATE TABLE scratch_cards ("
                   " id INTEGER PRIMARY KEY,"
                   " player_id INTEGER NOT NULL REFERENCES players(id),"
                   " period TEXT NOT NULL,"
                   " slot INTEGER NOT NULL,"
                   " card_no INTEGER NOT NULL,"
                   " is_free INTEGER NOT NULL CHECK (is_free IN (0, 1)),"
                   " granted_at INTEGER NOT NULL,"
                   " completed_at INTEGER,"
                   " credited_at INTEGER,"
                   " CHECK (credited_at IS NULL OR completed_at IS NOT NULL),"
                   " UNIQUE (player_id, period, slot),"
                   " UNIQUE (player_id, period, card_no));");
}

// Completed cards count too, so a player who has finished the whole period is not granted new
// ones.
bool ScratchCardStore::HasPeriod(Transaction& tx, PlayerId player, std::string_view period) {
    Statement q = tx.Prepare("SELECT 1 FROM scratch_cards WHERE player_id = ? AND period = ? LIMIT 1");
    q.BindAll(player, period);
    return q.Step();
}

// There is no conflict clause: granting a slot or card number twice in a period violates a UNIQUE
// constraint.
void ScratchCardStore::Grant(Transaction& tx, PlayerId player, std::string_view period, int slot, int cardNo,
                             bool isFree, std::int64_t now) {
    tx.Prepare(
          "INSERT INTO scratch_cards (player_id, period, slot, card_no, is_free, granted_at) VALUES (?, ?, "
          "?, ?, ?, "
          "?)")
        .BindAll(player, period, slot, cardNo, isFree ? 1 : 0, now)
        .Run();
}

std::vector<ScratchCardRow> ScratchCardStore::OpenCards(Transaction& tx, PlayerId player,
                                                        std::string_view period) {
    Statement q = tx.Prepare(
        "SELECT id, card_no, is_free FROM scratch_cards WHERE player_id = ? AND period = ? AND completed_at "
        "IS NULL"
        " ORDER BY slot");
    q.BindAll(player, period);
    return ReadRows(q);
}

bool ScratchCardStore::Complete(Transaction& tx, PlayerId player, std::string_view period, int cardNo,
                                std::int64_t now) {
    tx.Prepare(
          "UPDATE scratch_cards SET completed_at = ? WHERE player_id = ? AND period = ? AND card_no = ? AND "
          "completed_at IS NULL")
        .BindAll(now, player, period, cardNo)
        .Run();
    // No changed row means that the card was not granted in this period or is already completed;
    // the two cases look the same to the caller.
    return tx.Changes() == 1;
}

bool ScratchCardStore::HasCompletedAny(Transaction& tx, PlayerId player) {
    Statement q =
        tx.Prepare("SELECT 1 FROM scratch_cards WHERE player_id = ? AND completed_at IS NOT NULL LIMIT 1");
    q.BindAll(player);
    return q.Step();
}

std::vector<ScratchCardRow> ScratchCardStore::Uncredited(Transaction& tx, PlayerId player) {
    // No period is asked for, so a card completed earlier can still be credited after the list has
    // refreshed. The id settles the order of cards completed at the same time.
    Statement q = tx.Prepare(
        "SELECT id, card_no, is_free FROM scratch_cards WHERE player_id = ? AND completed_at IS NOT NULL AND "
        "credited_at IS NULL ORDER BY completed_at, id");
    q.BindAll(player);
    return ReadRows(q);
}

void ScratchCardStore::MarkCredited(Transaction& tx, std::int64_t cardId, std::int64_t now) {
    // The NULL condition preserves the first credit time. The caller is not told whether a row
    // changed, so it should read and mark the card in one transaction.
    tx.Prepare("UPDATE scratch_cards SET credited_at = ? WHERE id = ? AND credited_at IS NULL")
        .BindAll(now, cardId)
        .Run();
}

}  // namespace QuizServer
