#pragma once

#include <functional>

#include "server/src/storage/transaction.h"

namespace QuizServer {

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
