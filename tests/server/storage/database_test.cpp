#include "server/src/storage/database.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/server/support/temp_dir.h"

using QuizServer::Database;
using QuizServer::MigrationList;
using QuizServer::Statement;
using QuizServer::Transaction;

namespace {

MigrationList Counters() {
    MigrationList m;
    m.Add("test.001.counters",
          "CREATE TABLE counters (id INTEGER PRIMARY KEY, value INTEGER NOT NULL CHECK (value >= 0));");
    m.Add("test.002.seed", "INSERT INTO counters (id, value) VALUES (1, 0), (2, 0);");
    return m;
}

std::int64_t Value(Transaction& tx, int id) {
    Statement q = tx.Prepare("SELECT value FROM counters WHERE id = ?");
    q.BindAll(id);
    return q.Step() ? q.Int(0) : -1;
}

}  // namespace

TEST(Database, AppliesEachSchemaStepOnceInOrder) {
    QuizServerTest::TempDir dir;
    const auto file = dir.path() / "db.sqlite3";
    { Database db(file, Counters()); }
    MigrationList more = Counters();
    more.Add("test.003.more", "INSERT INTO counters (id, value) VALUES (3, 7);");
    Database db(file, more);  // the first two steps are not run again (the seed would clash)
    EXPECT_EQ(db.AppliedMigrations(),
              (std::vector<std::string>{"test.001.counters", "test.002.seed", "test.003.more"}));
    EXPECT_EQ(db.Read([](Transaction& tx) { return Value(tx, 3); }), 7);
}

TEST(Database, RefusesToOpenWhenAnAppliedStepWasChanged) {
    QuizServerTest::TempDir dir;
    const auto file = dir.path() / "db.sqlite3";
    { Database db(file, Counters()); }
    MigrationList changed;
    changed.Add("test.001.counters", "CREATE TABLE counters (id INTEGER PRIMARY KEY);");
    EXPECT_THROW(Database(file, changed), QuizServer::StorageError);
}

TEST(Database, AFailingStepLeavesNoHalfAppliedSchema) {
    QuizServerTest::TempDir dir;
    MigrationList broken = Counters();
    broken.Add("test.003.broken", "CREATE TABLE half (x); INSERT INTO nowhere VALUES (1);");
    EXPECT_THROW(Database(dir.path() / "db.sqlite3", broken), QuizServer::StorageError);
    Database db(dir.path() / "db.sqlite3", Counters());
    EXPECT_EQ(db.AppliedMigrations().size(), 2u);
    EXPECT_THROW(db.Read([](Transaction& tx) { tx.Prepare("SELECT * FROM half").Step(); }),
                 QuizServer::StorageError);
}

TEST(Database, AUnitThatThrowsIsRolledBackWhole) {
    QuizServerTest::TempDir dir;
    Database db(dir.path() / "db.sqlite3", Counters());
    EXPECT_THROW(db.Write([](Transaction& tx) {
        tx.Prepare("UPDATE counters SET value = 5 WHERE id = 1").Run();
        throw std::runtime_error("refused");
    }),
                 std::runtime_error);
    EXPECT_THROW(db.Write([](Transaction& tx) {
        tx.Prepare("UPDATE counters SET value = 5 WHERE id = 2").Run();
        tx.Prepare("UPDATE counters SET value = -1 WHERE id = 1").Run();  // CHECK fails
    }),
                 QuizServer::ConstraintError);
    EXPECT_EQ(db.Read([](Transaction& tx) { return Value(tx, 1) + Value(tx, 2); }), 0);
}

TEST(Database, ConcurrentUnitsAreNeitherLostNorMixedWhenSomeFail) {
    QuizServerTest::TempDir dir;
    Database db(dir.path() / "db.sqlite3", Counters());
    constexpr int kThreads = 16;
    constexpr int kUnits = 200;
    std::atomic<int> failed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kUnits; ++i) {
                const bool fail = (i + t) % 5 == 0;
                try {
                    db.Write([&](Transaction& tx) {
                        const auto v = Value(tx, 1);
                        tx.Prepare("UPDATE counters SET value = ? WHERE id = 1").BindAll(v + 1).Run();
                        if (fail) {
                            throw std::runtime_error("unit refused");
                        }
                        tx.Prepare("UPDATE counters SET value = value + 1 WHERE id = 2").Run();
                    });
                } catch (const std::runtime_error&) {
                    ++failed;
                }
            }
        });
    }
    for (auto& th : threads) {
        th.join();
    }
    const int succeeded = kThreads * kUnits - failed.load();
    EXPECT_EQ(failed.load(), kThreads * kUnits / 5);
    EXPECT_EQ(db.Read([](Transaction& tx) { return Value(tx, 1); }), succeeded);
    EXPECT_EQ(db.Read([](Transaction& tx) { return Value(tx, 2); }), succeeded);
}

TEST(Database, WritesSurviveReopening) {
    QuizServerTest::TempDir dir;
    {
        Database db(dir.path() / "db.sqlite3", Counters());
        db.Write([](Transaction& tx) { tx.Prepare("UPDATE counters SET value = 42 WHERE id = 1").Run(); });
    }
    Database db(dir.path() / "db.sqlite3", Counters());
    EXPECT_EQ(db.Read([](Transaction& tx) { return Value(tx, 1); }), 42);
}

TEST(Database, ANestedQueryWithTheSameTextGetsItsOwnStatement) {
    QuizServerTest::TempDir dir;
    Database db(dir.path() / "db.sqlite3", Counters());
    const auto pairs = db.Read([](Transaction& tx) {
        int count = 0;
        Statement outer = tx.Prepare("SELECT id FROM counters ORDER BY id");
        while (outer.Step()) {
            Statement inner = tx.Prepare("SELECT id FROM counters ORDER BY id");
            while (inner.Step()) {
                ++count;
            }
        }
        return count;
    });
    EXPECT_EQ(pairs, 4);
}

TEST(Database, TextBindsKeepEmptyStringsAndUnusualBytes) {
    QuizServerTest::TempDir dir;
    MigrationList m;
    m.Add("test.001.texts", "CREATE TABLE texts (value TEXT NOT NULL);");
    Database db(dir.path() / "db.sqlite3", m);
    const std::string tricky = "'; DROP TABLE texts; --";
    db.Write([&](Transaction& tx) {
        tx.Prepare("INSERT INTO texts (value) VALUES (?)").BindAll(std::string_view()).Run();
        tx.Prepare("INSERT INTO texts (value) VALUES (?)").BindAll(tricky).Run();
    });
    const auto values = db.Read([](Transaction& tx) {
        std::vector<std::string> out;
        Statement q = tx.Prepare("SELECT value FROM texts ORDER BY rowid");
        while (q.Step()) {
            out.push_back(q.Text(0));
        }
        return out;
    });
    EXPECT_EQ(values, (std::vector<std::string>{"", tricky}));
}

TEST(Database, CommitHooksRunAfterACommitAndNeverAfterARollback) {
    QuizServerTest::TempDir dir;
    Database db(dir.path() / "db.sqlite3", Counters());
    std::vector<std::string> ran;
    db.Write([&](Transaction& tx) {
        tx.OnCommit([&] { ran.push_back("committed"); });
        EXPECT_TRUE(ran.empty());  // not before the commit
    });
    EXPECT_THROW(db.Write([&](Transaction& tx) {
        tx.OnCommit([&] { ran.push_back("rolled back"); });
        throw std::runtime_error("refused");
    }),
                 std::runtime_error);
    EXPECT_EQ(ran, (std::vector<std::string>{"committed"}));
}

// Readers that always overlap keep a passive checkpoint from ever restarting the log; the
// truncating checkpoint past the limit keeps the file small all the same.
TEST(Database, TheWriteAheadLogStaysBoundedUnderSteadyWritesAndReaders) {
    QuizServerTest::TempDir dir;
    const auto file = dir.path() / "db.sqlite3";
    constexpr std::uintmax_t kLimit = 256u << 10;
    // The background checkpoints are held off; the test runs them at known points.
    Database db(file, Counters(), {std::chrono::hours(1), kLimit});
    std::atomic<bool> stop{false};
    std::vector<std::thread> readers;
    for (int r = 0; r < 2; ++r) {
        readers.emplace_back([&] {
            while (!stop) {
                db.Read([](Transaction& tx) {
                    Value(tx, 1);
                    std::this_thread::sleep_for(std::chrono::milliseconds(3));
                    return Value(tx, 2);
                });
            }
        });
    }
    std::uintmax_t largest = 0;
    for (int i = 1; i <= 1500; ++i) {
        db.Write([&](Transaction& tx) {
            Statement q = tx.Prepare("UPDATE counters SET value = ? WHERE id = 1");
            q.BindAll(i).Run();
        });
        if (i % 100 == 0) {
            db.CheckpointNow();
            std::error_code ec;
            largest = std::max(largest, std::filesystem::file_size(file.string() + "-wal", ec));
        }
    }
    stop = true;
    for (auto& t : readers) {
        t.join();
    }
    EXPECT_EQ(db.Read([](Transaction& tx) { return Value(tx, 1); }), 1500);
    // Each page written is one frame of about 4 KiB; 100 writes between checkpoints.
    EXPECT_LT(largest, kLimit + 100 * 4200) << "the log was " << largest << " bytes at its largest";
}
