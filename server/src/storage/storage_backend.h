#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "server/src/storage/transaction.h"

namespace QuizServer {

// While alive, the Write units this thread runs are serialised with every other Write unit
// of the same key, in this process and in any other on the same database: the units of one
// player (the dispatcher names the request's player) run one after the other. SQLite
// serialises all writers anyway; PostgreSQL takes a lock of the key (see PgDatabase).
class SerializedBy {
public:
    explicit SerializedBy(std::int64_t key);
    ~SerializedBy();
    SerializedBy(const SerializedBy&) = delete;
    SerializedBy& operator=(const SerializedBy&) = delete;

    // The key of the innermost SerializedBy of this thread.
    static std::optional<std::int64_t> Current();

private:
    std::optional<std::int64_t> m_previous;
};

// One storage engine behind Database. Each Run* runs the unit as its name says, retries
// it when the engine asks for that, and lets the unit's own exceptions propagate.
class StorageBackend {
public:
    using Unit = std::function<void(Transaction&)>;

    virtual ~StorageBackend() = default;
    virtual void RunWrite(const Unit& unit) = 0;
    virtual void RunRead(const Unit& unit) = 0;
    virtual void RunReadStatement(const Unit& unit) = 0;
    virtual void RunWriteStatement(const Unit& unit) = 0;
    // True when other processes may write the same database (their changes are seen only
    // through the database, never through this process's memory).
    virtual bool Shared() const = 0;
    virtual void CheckpointNow() {}
};

}  // namespace QuizServer
