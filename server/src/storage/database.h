#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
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
    explicit Transaction(Connection& connection) : m_connection(connection) {}
    Statement Prepare(std::string_view sql) { return m_connection.Prepare(sql); }
    std::int64_t LastInsertRowId() const { return m_connection.LastInsertRowId(); }
    int Changes() const { return m_connection.Changes(); }

private:
    Connection& m_connection;
};

// The server's SQLite database (WAL). Thread-safe.
//
// Write(fn) runs fn as one atomic unit: either everything it wrote is committed before
// Write returns, or (fn threw) nothing of it is and the exception propagates. Writers are
// serialised; units that arrive while a commit is running are committed together in the
// next batch (each in its own savepoint, so one unit's failure rolls back only that unit).
// Read(fn) runs fn on a reader connection inside one consistent snapshot.
// Callbacks must not call Write or Read themselves.
class Database {
public:
    // Opens (creating if needed) the file and applies the migrations not yet applied.
    // Throws StorageError.
    Database(const std::filesystem::path& file, const MigrationList& migrations);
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

    std::filesystem::path m_file;
    std::unique_ptr<Connection> m_writer;
    std::mutex m_writerMutex;  // held by the thread that commits the current batch

    std::mutex m_queueMutex;
    std::vector<PendingWrite*> m_queue;

    std::mutex m_readersMutex;
    std::vector<std::unique_ptr<Connection>> m_idleReaders;
};

}  // namespace QuizServer
