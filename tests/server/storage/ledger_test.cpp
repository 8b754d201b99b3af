/*
 * Checks that a player's balance and the ledger rows behind it move together, and that refused
 * changes are reported by exception. Each test gets its own temporary database holding one player,
 * and reaches it through Write or Read callbacks that receive the transaction. A refusal has to
 * travel out of Write, so EXPECT_THROW wraps the whole Write call and not just Ledger::Change.
 */
#include "server/src/ledger/ledger.h"

#include <gtest/gtest.h>

#include "server/src/accounts/account_store.h"
#include "tests/server/support/temp_dir.h"

using QuizServer::Currency;
using QuizServer::Ledger;
using QuizServer::Transaction;

namespace {

struct LedgerFixture : ::testing::Test {
    LedgerFixture() {
        // The list goes to the Database constructor, so both sets of migrations must be in it
        // before db is made.
        QuizServer::MigrationList m;
        QuizServer::AccountStore::AddMigrations(m);
        Ledger::AddMigrations(m);
        db = std::make_unique<QuizServer::Database>(dir.path() / "db.sqlite3", m);
        player = db->Write([](Transaction& tx) { return QuizServer::AccountStore::Create(tx, "dev-1", 0); });
    }
    // Declared before db, so it is destroyed after it: the database is closed before its folder
    // goes.
    QuizServerTest::TempDir dir;
    std::unique_ptr<QuizServer::Database> db;
    QuizServer::PlayerId player = 0;
};

}  // namespace

TEST_F(LedgerFixture, CreditsAndDebitsMoveTheBalanceAndWriteOneRowEach) {
    db->Write([&](Transaction& tx) {
        EXPECT_EQ(Ledger::Change(tx, player, Currency::Cash, 300, "reward.pass", 10).cash, 300);
        EXPECT_EQ(Ledger::Change(tx, player, Currency::Coin, 50, "reward.bubble", 11).coin, 50);
        EXPECT_EQ(Ledger::Change(tx, player, Currency::Cash, -120, "withdraw.item", 12, "sku 2").cash, 180);
    });
    // Read after Write has returned, so the sums come from stored rows: 300 - 120 = 180 cash, 50
    // coin, three rows over both currencies.
    db->Read([&](Transaction& tx) {
        EXPECT_EQ(Ledger::LedgerSum(tx, player, Currency::Cash), 180);
        EXPECT_EQ(Ledger::LedgerSum(tx, player, Currency::Coin), 50);
        QuizServer::Statement q = tx.Prepare("SELECT COUNT(*) FROM ledger_entries");
        q.Step();
        EXPECT_EQ(q.Int(0), 3);
    });
}

TEST_F(LedgerFixture, ADebitBeyondTheBalanceWritesNothing) {
    db->Write([&](Transaction& tx) { Ledger::Change(tx, player, Currency::Cash, 100, "test", 0); });
    EXPECT_THROW(
        db->Write([&](Transaction& tx) { Ledger::Change(tx, player, Currency::Cash, -101, "test", 0); }),
        QuizServer::InsufficientBalance);
    // The player holds 100 cash but no coin, so this also shows that one currency does not cover a
    // debit in the other.
    EXPECT_THROW(
        db->Write([&](Transaction& tx) { Ledger::Change(tx, player, Currency::Coin, -1, "test", 0); }),
        QuizServer::InsufficientBalance);
    db->Read([&](Transaction& tx) {
        EXPECT_EQ(Ledger::Read(tx, player).cash, 100);
        EXPECT_EQ(Ledger::LedgerSum(tx, player, Currency::Cash), 100);
    });
    // Down to exactly zero is fine.
    db->Write([&](Transaction& tx) {
        EXPECT_EQ(Ledger::Change(tx, player, Currency::Cash, -100, "test", 0).cash, 0);
    });
}

TEST_F(LedgerFixture, RefusesZeroChangesUnknownPlayersAndBalancesBeyondTheProtocolRange) {
    EXPECT_THROW(
        db->Write([&](Transaction& tx) { Ledger::Change(tx, player, Currency::Cash, 0, "test", 0); }),
        std::invalid_argument);
    // The fixture creates a single player, so the next id belongs to nobody.
    EXPECT_THROW(
        db->Write([&](Transaction& tx) { Ledger::Change(tx, player + 1, Currency::Cash, 5, "test", 0); }),
        std::invalid_argument);
    // The full 2147483647 is accepted from a balance of 0; the single coin after it is what goes
    // over.
    db->Write([&](Transaction& tx) { Ledger::Change(tx, player, Currency::Coin, INT32_MAX, "test", 0); });
    EXPECT_THROW(
        db->Write([&](Transaction& tx) { Ledger::Change(tx, player, Currency::Coin, 1, "test", 0); }),
        std::invalid_argument);
}

TEST_F(LedgerFixture, TheDatabaseItselfRefusesANegativeBalance) {
    // Goes round Ledger::Change with plain SQL, so the refusal can only come from the database's
    // own constraint.
    EXPECT_THROW(db->Write([&](Transaction& tx) {
        tx.Prepare("UPDATE players SET cash = -1 WHERE id = ?").BindAll(player).Run();
    }),
                 QuizServer::ConstraintError);
}
