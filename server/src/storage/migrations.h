#pragma once

#include <string>
#include <vector>

namespace QuizServer {

class StorageConnection;

// One step of the schema: an id that never changes once released (e.g.
// "accounts.001.players") and the SQL that performs it (several statements allowed).
struct Migration {
    std::string id;
    std::string sql;
};

// The ordered list of schema steps. Each endpoint family adds its own steps when the
// server is assembled; the order of the list is the order of application. A step runs
// exactly once per database: its id and a digest of its SQL are recorded, and a recorded
// step whose SQL has since changed stops the server (ship a new step instead).
class MigrationList {
public:
    // Throws std::invalid_argument for an empty or duplicate id.
    void Add(std::string id, std::string sql);
    const std::vector<Migration>& Steps() const { return m_steps; }

private:
    std::vector<Migration> m_steps;
};

// Whether `step` is recorded in schema_migrations on `connection` (false: it still has to
// run). Throws StorageError when it was recorded with other SQL than it has now.
bool MigrationApplied(StorageConnection& connection, const Migration& step);

}  // namespace QuizServer
