/*
 * Changes player balances and keeps the record of each change. Change() builds on Read(), checks
 * the amount, then writes the new balance to players and a matching row to ledger_entries, while
 * LedgerSum() adds those rows up again. Nothing here commits: the caller's transaction decides
 * whether both writes last.
 */
#include "server/src/ledger/ledger.h"

namespace QuizServer {

// These names are stored in ledger_entries and listed in its CHECK, so a changed name would make
// inserts fail and LedgerSum() miss older rows.
std::string_view CurrencyName(Currency currency) {
    return currency == Currency::Cash ? "cash" : "coin";
}

void Ledger::AddMigrations(MigrationList& migrations) {
    // Balances live beside the player (accounts.001 creates the players table with cash
    // and coin columns guarded by CHECK >= 0); this step adds the ledger.
    migrations.Add("ledger.001.entries",
                   "CREATE TABLE ledger_entries ("
                   " id INTEGER PRIMARY KEY,"
                   " player_id INTEGER NOT NULL REFERENCES players(id),"
                   " currency TEXT NOT NULL CHECK (currency IN ('cash', 'coin')),"
                   " delta INTEGER NOT NULL CHECK (delta <> 0),"
                   " balance_after INTEGER NOT NULL CHECK (balance_after >= 0),"
                   " reason TEXT NOT NULL,"
                   " reference TEXT NOT NULL DEFAULT '',"
                   " created_at INTEGER NOT NULL);"
                   "CREATE INDEX ledger_entries_player ON ledger_entries(player_id, currency);");
}

Balances Ledger::Read(Transaction& tx, PlayerId player) {
    Statement q = tx.Prepare("SELECT cash, coin FROM players WHERE id = ?");
    q.BindAll(player);
    if (!q.Step()) {
        throw std::invalid_argument("unknown player " + std::to_string(player));
    }
    return {q.Int(0), q.Int(1)};
}

// All checks come before the first write, so a refused change leaves both tables alone. A balance
// of 500 with delta -200 stores 300 in players and a row with -200 and 300.
Balances Ledger::Change(Transaction& tx, PlayerId player, Currency currency, std::int64_t delta,
                        std::string_view reason, std::int64_t now, std::string_view reference) {
    if (delta == 0) {
        throw std::invalid_argument("a ledger change needs a non-zero amount");
    }
    Balances balances = Read(tx, player);
    // A reference into `balances`, so the addition below also updates the value returned.
    std::int64_t& balance = currency == Currency::Cash ? balances.cash : balances.coin;
    // A debit down to exactly zero is allowed.
    if (delta < 0 && balance + delta < 0) {
        throw InsufficientBalance("not enough " + std::string(CurrencyName(currency)));
    }
    // Subtracting from the limit avoids overflow in the sum. At 2147483000 a credit of 647 passes
    // and 648 is refused.
    if (delta > 0 && balance > INT32_MAX - delta) {
        // Amounts travel as 32-bit integers in every reply record.
        throw std::invalid_argument("balance would exceed the protocol's integer range");
    }
    balance += delta;
    // A column name cannot be a bound parameter, hence two fixed statements. They store the
    // computed total, so the read above must belong to the same transaction.
    Statement update = tx.Prepare(currency == Currency::Cash ? "UPDATE players SET cash = ? WHERE id = ?"
                                                             : "UPDATE players SET coin = ? WHERE id = ?");
    update.BindAll(balance, player).Run();
    Statement entry = tx.Prepare(
        "INSERT INTO ledger_entries (player_id, currency, delta, balance_after, reason, reference, "
        "created_at)"
        " VALUES (?, ?, ?, ?, ?, ?, ?)");
    entry.BindAll(player, CurrencyName(currency), delta, balance, reason, reference, now).Run();
    return balances;
}

// An aggregate always yields one row, so Step() needs no check, and COALESCE turns the NULL of no
// entries into 0. An unknown player therefore gives 0, where Read() throws.
std::int64_t Ledger::LedgerSum(Transaction& tx, PlayerId player, Currency currency) {
    Statement q =
        tx.Prepare("SELECT COALESCE(SUM(delta), 0) FROM ledger_entries WHERE player_id = ? AND currency = ?");
    q.BindAll(player, CurrencyName(currency));
    q.Step();
    return q.Int(0);
}

}  // namespace QuizServer
