#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/src/storage/storage_connection.h"
#include "server/src/storage/storage_error.h"

struct pg_conn;
struct pg_result;

namespace QuizServer {

// A unit lost to a concurrent one (deadlock 40P01, serialization failure 40001): run it again.
class SerializationConflict : public StorageError {
public:
    using StorageError::StorageError;
};

// One libpq connection with the statements it prepared. Used by one thread at a time (the
// pool hands connections out). Failures throw ConstraintError, SerializationConflict,
// StorageUnavailable (the connection is lost: Lost() turns true) or StorageError.
class PgConnection final : public StorageConnection {
public:
    // `conninfo`: a URL or key=value string; `redacted`: the same without its password,
    // for messages. Throws StorageUnavailable when the server cannot be reached.
    PgConnection(const std::string& conninfo, const std::string& redacted);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    Statement Prepare(std::string_view sql) override;
    int Changes() const override { return m_changes; }
    // Runs fixed statement text of our own, possibly several statements.
    void Execute(const std::string& sql);
    // The same, returning the command tag of the (last) statement, e.g. "COMMIT".
    std::string ExecuteForTag(const std::string& sql);
    bool Lost() const;
    // Reads what the server sent while the connection was idle (without waiting): false
    // when it closed the connection meanwhile (terminated backend, server restart).
    bool StillOpen();
    // Rolls back a transaction left open (a unit that failed between BEGIN and COMMIT);
    // false when that failed (the connection is then not to be used again).
    bool EndTransaction() noexcept;

    // For the statements: runs a prepared statement with text parameters (null: NULL).
    // Returns the result, owned by the caller.
    pg_result* ExecPrepared(const std::string& name, std::string_view sql, int count,
                            const char* const* values);

private:
    struct Prepared {
        std::string name;
        int parameters = 0;
    };
    pg_result* Check(pg_result* result, std::string_view what);

    pg_conn* m_conn = nullptr;
    std::unordered_map<std::string, Prepared> m_prepared;  // by the statement's text as written
    int m_changes = 0;
};

}  // namespace QuizServer
