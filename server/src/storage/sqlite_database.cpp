/*
 * Runs units of work against one SQLite file: writes in shared transactions on a single
 * connection, reads on a bounded pool of readers. RunWrite queues its unit, and the thread that
 * finds no commit running drains the queue through CommitBatch, runs the hooks of the units that
 * succeeded and wakes the owners, who return or rethrow their unit's error. RunOnReader lends a
 * connection for one unit and takes it back on success or failure. A separate thread checkpoints
 * the log over its own connection.
 */
#include "server/src/storage/sqlite_database.h"

#include <chrono>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "engine/crypto/md5.h"
#include "server/src/core/log.h"
#include "server/src/storage/storage_error.h"

namespace QuizServer {

namespace {

// A failing hook must not stop the committer from waking the other writers.
void RunHooks(const std::vector<Transaction::CommitHook>& hooks) {
    for (const auto& hook : hooks) {
        try {
            hook();
        } catch (const std::exception& e) {
            LogError(std::string("commit hook failed: ") + e.what());
        }
    }
}

}  // namespace

// Lives on the stack of its RunWrite call while the queue holds only a pointer, so RunWrite must
// not return before done is set. A null error then means the unit was committed.
struct SqliteDatabase::PendingWrite {
    const Unit* unit = nullptr;
    std::exception_ptr error;
    std::vector<Transaction::CommitHook> hooks;
    std::mutex mutex;
    std::condition_variable doneSignal;
    bool done = false;  // guarded by mutex; set once the unit's batch has committed
};

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file, const MigrationList& migrations,
                               CheckpointTuning tuning, std::size_t maxReaders)
    : m_file(file), m_tuning(tuning), m_maxReaders(maxReaders) {
    m_writer = std::make_unique<SqliteConnection>(file);
    ApplyMigrations(migrations);
    m_writer->DisableAutoCheckpoint();
    m_checkpointer = std::make_unique<SqliteConnection>(file);
    // Started last, because the loop uses m_checkpointer and the mutex from its first pass on.
    m_checkpointThread = std::thread([this] { CheckpointLoop(); });
}

SqliteDatabase::~SqliteDatabase() {
    {
        // Set under the loop's mutex: otherwise the loop could test the flag, miss the
        // notification and sleep out a whole interval.
        std::lock_guard lock(m_checkpointMutex);
        m_stopping = true;
    }
    m_checkpointWake.notify_all();
    m_checkpointThread.join();
}

void SqliteDatabase::CheckpointLoop() {
    std::unique_lock lock(m_checkpointMutex);
    for (;;) {
        const bool stopping = m_checkpointWake.wait_for(lock, m_tuning.interval, [&] { return m_stopping; });
        // Also runs when stopping, as a last pass. The wait gives up the mutex while sleeping but
        // holds it here, which keeps CheckpointNow off the same connection.
        Checkpoint();
        if (stopping) {
            return;
        }
    }
}

void SqliteDatabase::CheckpointNow() {
    std::lock_guard lock(m_checkpointMutex);
    Checkpoint();
}

void SqliteDatabase::Checkpoint() {
    try {
        // Passive: copies what no reader still needs and never waits for anyone.
        m_checkpointer->Execute("PRAGMA wal_checkpoint(PASSIVE)");
        std::error_code ec;
        const std::uintmax_t walBytes = std::filesystem::file_size(m_file.string() + "-wal", ec);
        if (!ec && walBytes > m_tuning.walLimitBytes) {
            m_checkpointer->Execute("PRAGMA wal_checkpoint(TRUNCATE)");
        }
    } catch (const std::exception& e) {
        // Logged and not thrown: an exception leaving the thread's function would end the process.
        // The next pass tries again.
        LogWarning(std::string("checkpoint failed: ") + e.what());
    }
}

void SqliteDatabase::ApplyMigrations(const MigrationList& migrations) {
    m_writer->Execute(
        "CREATE TABLE IF NOT EXISTS schema_migrations ("
        " seq INTEGER PRIMARY KEY, id TEXT NOT NULL UNIQUE, digest TEXT NOT NULL)");
    for (const Migration& step : migrations.Steps()) {
        if (MigrationApplied(*m_writer, step)) {
            continue;
        }
        const std::string digest = Engine::Crypto::Md5Hex(step.sql);
        // The step and its record share one transaction, so a failure leaves neither, while steps
        // committed earlier stay. A step's text must therefore hold no BEGIN or COMMIT of its own.
        m_writer->Execute("BEGIN IMMEDIATE");
        try {
            m_writer->Execute(step.sql.c_str());
            Statement record = m_writer->Prepare("INSERT INTO schema_migrations (id, digest) VALUES (?, ?)");
            record.BindAll(step.id, digest).Run();
            m_writer->Execute("COMMIT");
        } catch (const std::exception& e) {
            m_writer->Execute("ROLLBACK");
            throw StorageError("schema step " + step.id + " failed: " + e.what());
        }
    }
}

// Say unit A finds no commit running and becomes the committer, and B and C queue up during its
// commit. A's thread then takes both as one batch, wakes them, and leaves once the queue is empty.
// A unit or hook must not call RunWrite itself: it would wait for the very thread it runs on.
void SqliteDatabase::RunWrite(const Unit& unit) {
    PendingWrite mine;
    mine.unit = &unit;
    bool committer = false;
    {
        std::lock_guard lock(m_queueMutex);
        m_queue.push_back(&mine);
        committer = !std::exchange(m_committing, true);
    }
    if (committer) {
        for (;;) {
            std::vector<PendingWrite*> batch;
            {
                std::lock_guard lock(m_queueMutex);
                // Tested and cleared under the lock that guards queueing, so a new unit is either
                // seen here or finds the flag clear and becomes the committer.
                if (m_queue.empty()) {
                    m_committing = false;
                    break;
                }
                batch.swap(m_queue);
            }
            CommitBatch(batch);
            for (PendingWrite* p : batch) {
                // Hooks run before the owners are woken, so a caller's hooks have finished when
                // its RunWrite returns.
                if (!p->error) {
                    RunHooks(p->hooks);
                }
            }
            for (PendingWrite* p : batch) {
                // Signal under the unit's own lock: its owner cannot return (and destroy
                // it) before this block has left it.
                std::lock_guard done(p->mutex);
                p->done = true;
                p->doneSignal.notify_one();
            }
        }
    }
    {
        std::unique_lock lock(mine.mutex);
        // For the committer done is already true, as its own unit was in its first batch.
        mine.doneSignal.wait(lock, [&] { return mine.done; });
    }
    if (mine.error) {
        std::rethrow_exception(mine.error);
    }
}

void SqliteDatabase::CommitBatch(std::vector<PendingWrite*>& batch) {
    try {
        m_writer->Run("BEGIN IMMEDIATE");
    } catch (...) {
        // No unit has run yet, so the whole batch fails with the same error.
        for (PendingWrite* p : batch) {
            p->error = std::current_exception();
        }
        return;
    }
    try {
        // A single unit needs no savepoint: the transaction itself is its boundary.
        const bool alone = batch.size() == 1;
        // Units run in queue order in one transaction, so a later one sees what the earlier ones
        // wrote. If the second of three throws, the first and third can still commit.
        for (PendingWrite* p : batch) {
            if (!alone) {
                m_writer->Run("SAVEPOINT unit");
            }
            Transaction unitTx(*m_writer, &p->hooks);
            try {
                (*p->unit)(unitTx);
                if (!alone) {
                    m_writer->Run("RELEASE unit");
                }
            } catch (...) {
                p->error = std::current_exception();
                p->hooks.clear();
                // ROLLBACK TO undoes the work but leaves the savepoint open, hence the RELEASE
                // below. A lone unit's ROLLBACK ends the transaction, so nothing is left to
                // commit.
                m_writer->Run(alone ? "ROLLBACK" : "ROLLBACK TO unit");
                if (alone) {
                    return;
                }
                m_writer->Run("RELEASE unit");
            }
        }
        m_writer->Run("COMMIT");
    } catch (...) {
        const auto error = std::current_exception();
        try {
            m_writer->Run("ROLLBACK");
        } catch (...) {
            // The failed statement may already have ended the transaction.
        }
        // Units that had succeeded or not yet run are lost with the transaction and get its error;
        // a unit that failed by itself keeps its own.
        for (PendingWrite* p : batch) {
            if (!p->error) {
                p->error = error;
            }
        }
    }
}

void SqliteDatabase::RunRead(const Unit& unit) {
    RunOnReader(unit, true);
}

void SqliteDatabase::RunReadStatement(const Unit& unit) {
    // A single statement is its own read transaction: no BEGIN/COMMIT round.
    RunOnReader(unit, false);
}

void SqliteDatabase::RunOnReader(const Unit& unit, bool inTransaction) {
    std::unique_ptr<SqliteConnection> reader;
    {
        std::unique_lock lock(m_readersMutex);
        m_readerReturned.wait(lock, [&] { return !m_idleReaders.empty() || m_readerCount < m_maxReaders; });
        if (!m_idleReaders.empty()) {
            reader = std::move(m_idleReaders.back());
            m_idleReaders.pop_back();
        } else {
            // The slot is counted before the connection exists, so opening it can happen outside
            // the lock without exceeding m_maxReaders.
            ++m_readerCount;
        }
    }
    auto giveBack = [&] {
        {
            std::lock_guard lock(m_readersMutex);
            // No reader here means that opening failed: the slot is freed so that a waiting thread
            // can try.
            if (reader) {
                m_idleReaders.push_back(std::move(reader));
            } else {
                --m_readerCount;
            }
        }
        m_readerReturned.notify_one();
    };
    try {
        if (!reader) {
            reader = std::make_unique<SqliteConnection>(m_file);
        }
        if (inTransaction) {
            Transaction tx(*reader, nullptr);
            // A plain BEGIN takes no snapshot yet; the unit's first read does, and later reads
            // keep to it.
            reader->Run("BEGIN");
            try {
                unit(tx);
                reader->Run("COMMIT");
            } catch (...) {
                // Ends the snapshot before giveBack, since an idle reader still holding one would
                // keep checkpoints from completing.
                reader->Run("ROLLBACK");
                throw;
            }
        } else {
            Transaction tx(*reader, nullptr, true);
            unit(tx);
        }
    } catch (...) {
        giveBack();
        throw;
    }
    giveBack();
}

}  // namespace QuizServer
