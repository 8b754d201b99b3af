#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#include "server/src/storage/connection.h"
#include "server/src/storage/migrations.h"
#include "server/src/storage/storage_error.h"

namespace QuizServer {

// The unit of work handed to a Write or Read callback. Every read and write of the unit
// goes through Prepare: bound parameters only.
class Transaction {
public:
    using CommitHook = std::function<void()>;

    explicit Transaction(Connection& connection) : m_connection(connection) {}
    Statement Prepare(std::string_view sql) { return m_connection.Prepare(sql); }
    std::int64_t LastInsertRowId() const { return m_connection.LastInsertRowId(); }
    int Changes() const { return m_connection.Changes(); }

    // Runs `hook` once this unit is committed (never when it is rolled back), on the
    // committing thread, outside any lock of the database. For caches of what was written.
    void OnCommit(CommitHook hook) { m_hooks->push_back(std::move(hook)); }

private:
    friend class Database;
    Connection& m_connection;
    std::vector<CommitHook>* m_hooks = nullptr;  // the current unit's hooks
};

// How the write-ahead log is kept in check. The defaults serve the server; tests shrink them.
struct CheckpointTuning {
    // A passive checkpoint (never waits for anyone) runs this often.
    std::chrono::milliseconds interval{1000};
    // Readers that never pause keep a passive checkpoint from restarting the log, which
    // then grows without end; past this size a truncating checkpoint waits for the readers
    // of the moment (writers queue behind it on their busy timeout) and empties the file.
    std::uintmax_t walLimitBytes = 16u << 20;
};

// The server's SQLite database (WAL). Thread-safe.
//
// Write(fn) runs fn as one atomic unit: either everything it wrote is committed before
// Write returns, or (fn threw) nothing of it is and the exception propagates. Writers are
// serialised; units that arrive while a commit is running are committed together in the
// next batch (each in its own savepoint, so one unit's failure rolls back only that unit).
// Read(fn) runs fn on a reader connection inside one consistent snapshot. Commits only
// append to the write-ahead log (synchronous=NORMAL); a background thread checkpoints it.
// Callbacks must not call Write or Read themselves.
class Database {
public:
    // Opens (creating if needed) the file and applies the migrations not yet applied.
    // Throws StorageError.
    Database(const std::filesystem::path& file, const MigrationList& migrations,
             CheckpointTuning tuning = {});
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    template <typename F>
    auto Write(F&& fn) -> std::invoke_result_t<F&, Transaction&> {
        return Run<true>(std::forward<F>(fn));
    }
    template <typename F>
    auto Read(F&& fn) -> std::invoke_result_t<F&, Transaction&> {
        return Run<false>(std::forward<F>(fn));
    }

    // Runs one checkpoint at once, as the background thread does every interval.
    void CheckpointNow();

    // Ids of the applied schema steps, in order of application.
    std::vector<std::string> AppliedMigrations();

private:
    using Unit = std::function<void(Transaction&)>;
    struct PendingWrite;

    template <bool kWrite, typename F>
    auto Run(F&& fn) -> std::invoke_result_t<F&, Transaction&> {
        using R = std::invoke_result_t<F&, Transaction&>;
        if constexpr (std::is_void_v<R>) {
            Unit unit = [&](Transaction& tx) { fn(tx); };
            kWrite ? RunWrite(unit) : RunRead(unit);
        } else {
            std::optional<R> result;
            Unit unit = [&](Transaction& tx) { result.emplace(fn(tx)); };
            kWrite ? RunWrite(unit) : RunRead(unit);
            return std::move(*result);
        }
    }

    void RunWrite(const Unit& unit);
    void RunRead(const Unit& unit);
    void CommitBatch(std::vector<PendingWrite*>& batch);
    void ApplyMigrations(const MigrationList& migrations);

    void CheckpointLoop();
    void Checkpoint();  // with m_checkpointMutex held

    std::filesystem::path m_file;
    CheckpointTuning m_tuning;
    std::unique_ptr<Connection> m_writer;  // used only by the committing thread

    // Copying the log back into the database (a checkpoint, with its fsync) runs on a
    // thread of its own about once a second, not inside some request's commit.
    std::unique_ptr<Connection> m_checkpointer;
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

    // At most kMaxReaders reader connections: SQLite's WAL has a handful of reader slots,
    // and readers beyond them spin and sleep inside SQLite instead of queueing here.
    static constexpr std::size_t kMaxReaders = 6;
    std::mutex m_readersMutex;
    std::condition_variable m_readerReturned;
    std::vector<std::unique_ptr<Connection>> m_idleReaders;
    std::size_t m_readerCount = 0;
};

}  // namespace QuizServer
