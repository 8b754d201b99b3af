#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/src/storage/migrations.h"
#include "server/src/storage/pg_connection.h"
#include "server/src/storage/storage_backend.h"

namespace QuizServer {

// A PostgreSQL database that several server processes may share.
//
// The rules were written for one writer at a time (read a balance, then write it). Write
// units keep that meaning with explicit locks, in every process on the database: a unit
// of a key (SerializedBy: the request's player, the device at login) holds the key's
// advisory lock, so the units of one player run one after the other; a unit without a
// key waits for all others, as SQLite's single writer does. Units then run READ
// COMMITTED: each statement sees what the units before it committed. A unit lost to a
// deadlock (or a serialization failure) is rolled back and run again. Reads run in one
// REPEATABLE READ snapshot; one-statement units run on their own (autocommit).
// A connection that is lost before the commit was sent is replaced and the unit run
// again; lost while committing, the outcome is unknown and StorageUnavailable says so.
class PgDatabase final : public StorageBackend {
public:
    // Connects, applies the migrations not yet applied (one process at a time) and keeps
    // at most `poolSize` connections. Throws StorageError / StorageUnavailable.
    PgDatabase(std::string conninfo, const MigrationList& migrations, std::size_t poolSize);
    ~PgDatabase() override;

    void RunWrite(const Unit& unit) override;
    void RunRead(const Unit& unit) override;
    void RunReadStatement(const Unit& unit) override;
    void RunWriteStatement(const Unit& unit) override;
    bool Shared() const override { return true; }

    // Conflicts a unit may lose in a row before it is given up.
    static constexpr int kMaxConflicts = 20;
    // Connections a unit may lose (before its commit) before it is refused.
    static constexpr int kMaxLostConnections = 2;

private:
    enum class Framing { Locked, Snapshot, None };
    void RunUnit(const Unit& unit, Framing framing, bool write);
    void ApplyMigrations(const MigrationList& migrations);

    std::unique_ptr<PgConnection> Acquire();
    void GiveBack(std::unique_ptr<PgConnection> connection);
    // A lost connection is dropped; the idle ones are likely lost too (a restart of the
    // server, a network break), so they are dropped with it.
    void DropLost();

    std::string m_conninfo;
    std::string m_redacted;
    std::size_t m_poolSize;
    std::mutex m_poolMutex;
    std::condition_variable m_returned;
    std::vector<std::unique_ptr<PgConnection>> m_idle;
    std::size_t m_open = 0;  // connections handed out or idle
};

}  // namespace QuizServer
