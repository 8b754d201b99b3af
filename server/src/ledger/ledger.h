#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "server/src/storage/database.h"

namespace QuizServer {

using PlayerId = std::int64_t;

enum class Currency { Cash, Coin };  // cash in fen, coins as counted
std::string_view CurrencyName(Currency currency);

struct Balances {
    std::int64_t cash = 0;  // fen
    std::int64_t coin = 0;
};

// A debit larger than the balance. Nothing was written.
class InsufficientBalance : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The player's cash and coin balances and their ledger. Every change of a balance writes
// one ledger row (delta, balance after, reason, optional reference) in the caller's
// transaction, so the two can never disagree; a balance never goes below zero.
class Ledger {
public:
    static void AddMigrations(MigrationList& migrations);

    // Throws std::invalid_argument for an unknown player.
    static Balances Read(Transaction& tx, PlayerId player);
    // delta > 0 credits, delta < 0 debits (std::invalid_argument for 0). reason is a short
    // stable tag ("reward.pass", "withdraw", ...); reference an optional detail
    // (e.g. the withdrawal's id). Returns the new balances.
    static Balances Change(Transaction& tx, PlayerId player, Currency currency, std::int64_t delta,
                           std::string_view reason, std::int64_t now, std::string_view reference = {});
    // Sum of the ledger rows of one currency (equals the balance; used by checks and tests).
    static std::int64_t LedgerSum(Transaction& tx, PlayerId player, Currency currency);
};

}  // namespace QuizServer
