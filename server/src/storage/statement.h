#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace QuizServer {

// A prepared statement borrowed from its connection's cache for one use: bind, step, read
// columns. Destroying it resets the statement and clears its bindings for the next user.
// Values only ever reach SQL through Bind: nothing is spliced into statement text.
class Statement {
public:
    // busyFlag: the cache's in-use mark to clear when done; nullptr for a statement owned
    // by this object alone (finalized when done).
    Statement(sqlite3_stmt* stmt, bool* busyFlag) : m_stmt(stmt), m_busyFlag(busyFlag) {}
    Statement(Statement&& other) noexcept : m_stmt(other.m_stmt), m_busyFlag(other.m_busyFlag) {
        other.m_stmt = nullptr;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& operator=(Statement&&) = delete;
    ~Statement();

    // Parameters are numbered from 1, as in SQL.
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
    Statement& Bind(int index, double value);
    Statement& Bind(int index, std::string_view value);
    Statement& Bind(int index, const char* value) { return Bind(index, std::string_view(value)); }
    Statement& Bind(int index, const std::string& value) { return Bind(index, std::string_view(value)); }
    Statement& BindNull(int index);

    // Binds the arguments to parameters 1, 2, ... in order.
    template <typename... Args>
    Statement& BindAll(const Args&... args) {
        int index = 0;
        (Bind(++index, args), ...);
        return *this;
    }

    // Advances to the next row: true when a row is available, false when done.
    // Throws ConstraintError / StorageError.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();

    std::int64_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

private:
    sqlite3_stmt* m_stmt;
    bool* m_busyFlag;
};

}  // namespace QuizServer
