#pragma once

#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "server/src/storage/migrations.h"
#include "server/src/storage/sqlite_connection.h"
#include "server/src/storage/sqlite_tuning.h"
#include "server/src/storage/storage_backend.h"

namespace QuizServer {

// The embedded SQLite file (WAL), used by this process alone.
//
// Writers are serialised; units that arrive while a commit is running are committed
// together in the next batch (each in its own savepoint, so one unit's failure rolls back
// only that unit). Reads run on reader connections, each in one snapshot. Commits only
// append to the write-ahead log (synchronous=NORMAL); a background thread checkpoints it.
class SqliteDatabase final : public StorageBackend {
public:
    // Opens (creating if needed) the file and applies the migrations not yet applied.
    // Throws StorageError.
    SqliteDatabase(const std::filesystem::path& file, const MigrationList& migrations,
                   CheckpointTuning tuning, std::size_t maxReaders);
    ~SqliteDatabase() override;

    void RunWrite(const Unit& unit) override;
    void RunRead(const Unit& unit) override;
    void RunReadStatement(const Unit& unit) override;
    // One writer: a single statement is committed with the other writers' batch.
    void RunWriteStatement(const Unit& unit) override { RunWrite(unit); }
    bool Shared() const override { return false; }
    void CheckpointNow() override;

private:
    struct PendingWrite;

    void CommitBatch(std::vector<PendingWrite*>& batch);
    void ApplyMigrations(const MigrationList& migrations);
    void RunOnReader(const Unit& unit, bool inTransaction);

    void CheckpointLoop();
    void Checkpoint();  // with m_checkpointMutex held

    std::filesystem::path m_file;
    CheckpointTuning m_tuning;
    std::unique_ptr<SqliteConnection> m_writer;  // used only by the committing thread

    // Copying the log back into the database (a checkpoint, with its fsync) runs on a
    // thread of its own about once a second, not inside some request's commit.
    std::unique_ptr<SqliteConnection> m_checkpointer;
    std::mutex m_checkpointMutex;
    std::condition_variable m_checkpointWake;
    bool m_stopping = false;
    std::thread m_checkpointThread;

    // Writers queue their unit. A writer that finds no commit running becomes the
    // committer: it commits the whole queue as one batch, and again while more units
    // arrived meanwhile. The others sleep on their own unit until it is done, so each is
    // woken exactly once.
    std::mutex m_queueMutex;
    std::vector<PendingWrite*> m_queue;
    bool m_committing = false;

    // At most m_maxReaders reader connections (the server sizes it to its worker
    // threads, so a request never waits here for a connection).
    std::size_t m_maxReaders;
    std::mutex m_readersMutex;
    std::condition_variable m_readerReturned;
    std::vector<std::unique_ptr<SqliteConnection>> m_idleReaders;
    std::size_t m_readerCount = 0;
};

}  // namespace QuizServer
