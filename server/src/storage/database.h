#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "server/src/storage/migrations.h"
#include "server/src/storage/sqlite_tuning.h"
#include "server/src/storage/storage_backend.h"
#include "server/src/storage/storage_error.h"
#include "server/src/storage/transaction.h"

namespace QuizServer {

// The server's database: the embedded SQLite file (the default) or a PostgreSQL
// database that several server processes share. Thread-safe.
//
// Write(fn) runs fn as one atomic unit: either everything it wrote is committed before
// Write returns, or (fn threw) nothing of it is and the exception propagates. Units see
// each other as if they ran one after the other; a backend may run fn more than once
// (a conflict with a concurrent unit rolled it back), so fn changes nothing but the
// database (OnCommit for the rest). Read(fn) runs fn inside one consistent snapshot.
// ReadStatement(fn) / WriteStatement(fn): fn prepares exactly one statement, which is
// atomic on its own, so no transaction is opened around it.
// Callbacks must not call the database themselves.
class Database {
public:
    // The SQLite file (created if needed) with the migrations applied. `readers`: reader
    // connections at most (0: kDefaultReaders). Throws StorageError.
    Database(const std::filesystem::path& file, const MigrationList& migrations, CheckpointTuning tuning = {},
             std::size_t readers = 0);
    explicit Database(std::unique_ptr<StorageBackend> backend);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    static constexpr std::size_t kDefaultReaders = 64;

    template <typename F>
    auto Write(F&& fn) -> std::invoke_result_t<F&, Transaction&> {
        return Run(std::forward<F>(fn), &StorageBackend::RunWrite);
    }
    template <typename F>
    auto Read(F&& fn) -> std::invoke_result_t<F&, Transaction&> {
        return Run(std::forward<F>(fn), &StorageBackend::RunRead);
    }
    template <typename F>
    auto ReadStatement(F&& fn) -> std::invoke_result_t<F&, Transaction&> {
        return Run(std::forward<F>(fn), &StorageBackend::RunReadStatement);
    }
    template <typename F>
    auto WriteStatement(F&& fn) -> std::invoke_result_t<F&, Transaction&> {
        return Run(std::forward<F>(fn), &StorageBackend::RunWriteStatement);
    }

    // True when other server processes may change the database: memory of this process
    // must not stand for what is in it.
    bool Shared() const { return m_backend->Shared(); }
    // SQLite: runs one checkpoint of the write-ahead log at once (as its thread does).
    void CheckpointNow() { m_backend->CheckpointNow(); }

    // Ids of the applied schema steps, in order of application.
    std::vector<std::string> AppliedMigrations();

private:
    using Unit = StorageBackend::Unit;
    using Runner = void (StorageBackend::*)(const Unit&);

    template <typename F>
    auto Run(F&& fn, Runner runner) -> std::invoke_result_t<F&, Transaction&> {
        using R = std::invoke_result_t<F&, Transaction&>;
        if constexpr (std::is_void_v<R>) {
            Unit unit = [&](Transaction& tx) { fn(tx); };
            (m_backend.get()->*runner)(unit);
        } else {
            std::optional<R> result;
            Unit unit = [&](Transaction& tx) { result.emplace(fn(tx)); };
            (m_backend.get()->*runner)(unit);
            return std::move(*result);
        }
    }

    std::unique_ptr<StorageBackend> m_backend;
};

}  // namespace QuizServer
