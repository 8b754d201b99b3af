// What the PostgreSQL backend adds to the storage contract.

#include "server/src/storage/pg_database.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "server/src/storage/database.h"
#include "tests/server/support/pg_test_cluster.h"

using QuizServer::Database;
using QuizServer::Transaction;

namespace {

// Each test works on its own database, made by the initializer of url before the constructor body
// opens db on it. Counter 1 starts at 0 and names starts empty.
struct PgDatabaseTest : ::testing::Test {
    PgDatabaseTest() {
        QuizServer::MigrationList m;
        m.Add("test.001.counters",
              "CREATE TABLE counters (id INTEGER PRIMARY KEY, value INTEGER NOT NULL CHECK (value >= 0));"
              "CREATE TABLE names (name TEXT PRIMARY KEY);");
        m.Add("test.002.seed", "INSERT INTO counters (id, value) VALUES (1, 0);");
        db = std::make_unique<Database>(std::make_unique<QuizServer::PgDatabase>(url, m, 16));
    }
    ~PgDatabaseTest() override {
        // The connections must close first: PostgreSQL refuses a plain DROP DATABASE while other
        // sessions are connected to it.
        db.reset();
        QuizServerTest::PgTestCluster::Shared().DropDatabase(url);
    }
    std::int64_t Value() {
        return db->ReadStatement([](Transaction& tx) {
            QuizServer::Statement q = tx.Prepare("SELECT value FROM counters WHERE id = 1");
            q.Step();
            return q.Int(0);
        });
    }
    std::string url = QuizServerTest::PgTestCluster::Shared().CreateDatabase();
    std::unique_ptr<Database> db;
};

}  // namespace

// Each unit reads the counter and writes it back plus one: only exact if every unit sees
// the commits of the units it met, those of a key and those without one alike.
TEST_F(PgDatabaseTest, ReadModifyWriteUnitsFromManyThreadsLoseNoUpdate) {
    constexpr int kThreads = 8;
    constexpr int kUnits = 40;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Lives outside the if block so that the key's lock is held for the whole loop of the
            // thread; odd threads leave it empty.
            std::optional<QuizServer::SerializedBy> serialized;
            if (t % 2 == 0) {
                serialized.emplace(1);  // half of them under a key's lock, half without a key
            }
            for (int i = 0; i < kUnits; ++i) {
                db->Write([](Transaction& tx) {
                    QuizServer::Statement q = tx.Prepare("SELECT value FROM counters WHERE id = 1");
                    q.Step();
                    const auto v = q.Int(0);
                    // The new value is computed here and not in SQL, so two units that both read 7
                    // would both write 8 and lose one increment.
                    tx.Prepare("UPDATE counters SET value = ? WHERE id = 1").BindAll(v + 1).Run();
                });
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    // 8 threads of 40 units give 320; a lost update leaves less.
    EXPECT_EQ(Value(), kThreads * kUnits);
}

// The second 'a' breaks the primary key. PostgreSQL then aborts the transaction and answers its
// COMMIT with a rollback, so Write has to throw, or the caller would take the update to 5 as
// stored.
TEST_F(PgDatabaseTest, AUnitThatWentOnAfterAFailedStatementIsReportedNotCommitted) {
    db->Write([](Transaction& tx) { tx.Prepare("INSERT INTO names (name) VALUES ('a')").Run(); });
    EXPECT_THROW(db->Write([](Transaction& tx) {
        tx.Prepare("UPDATE counters SET value = 5 WHERE id = 1").Run();
        try {
            tx.Prepare("INSERT INTO names (name) VALUES ('a')").Run();
        } catch (const QuizServer::ConstraintError&) {
            // swallowed: PostgreSQL has ended the transaction all the same
        }
    }),
                 QuizServer::StorageError);
    EXPECT_EQ(Value(), 0);
}

// With one statement per unit there is no transaction left to roll back when the second is
// refused, so the counter ends at 1, not at 0 or 2.
TEST_F(PgDatabaseTest, AOneStatementUnitRefusesASecondStatement) {
    EXPECT_THROW(db->WriteStatement([](Transaction& tx) {
        tx.Prepare("UPDATE counters SET value = 1 WHERE id = 1").Run();
        tx.Prepare("UPDATE counters SET value = 2 WHERE id = 1").Run();
    }),
                 std::logic_error);
    EXPECT_EQ(Value(), 1) << "the first statement ran on its own";
}

// The fixture has already applied test.001.counters to this database with other SQL, so the same
// name with a changed text must be refused.
TEST_F(PgDatabaseTest, AStepChangedAfterItWasAppliedStopsTheStart) {
    QuizServer::MigrationList changed;
    changed.Add("test.001.counters", "CREATE TABLE counters (id INTEGER PRIMARY KEY);");
    EXPECT_THROW(QuizServer::PgDatabase(url, changed, 1), QuizServer::StorageError);
}
