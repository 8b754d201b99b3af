#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace QuizServer {

// One use of a backend's prepared statement. The Statement that holds it calls Release
// exactly once when that use ends (reset for the next user, or freed).
class StatementCursor {
public:
    virtual void BindInt(int index, std::int64_t value) = 0;
    virtual void BindReal(int index, double value) = 0;
    virtual void BindText(int index, std::string_view value) = 0;
    virtual void BindNull(int index) = 0;
    virtual bool Step() = 0;
    virtual std::int64_t Int(int column) const = 0;
    virtual double Real(int column) const = 0;
    virtual std::string Text(int column) const = 0;
    virtual bool IsNull(int column) const = 0;
    virtual void Release() noexcept = 0;

protected:
    ~StatementCursor() = default;
};

// A prepared statement borrowed from its connection for one use: bind, step, read
// columns. Destroying it gives the statement back for the next user.
// Values only ever reach SQL through Bind: nothing is spliced into statement text.
class Statement {
public:
    explicit Statement(StatementCursor* cursor) : m_cursor(cursor) {}
    Statement(Statement&& other) noexcept : m_cursor(other.m_cursor) { other.m_cursor = nullptr; }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& operator=(Statement&&) = delete;
    ~Statement() {
        if (m_cursor != nullptr) {
            m_cursor->Release();
        }
    }

    // Parameters are numbered from 1, as in SQL.
    Statement& Bind(int index, std::int64_t value) {
        m_cursor->BindInt(index, value);
        return *this;
    }
    Statement& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
    Statement& Bind(int index, double value) {
        m_cursor->BindReal(index, value);
        return *this;
    }
    Statement& Bind(int index, std::string_view value) {
        m_cursor->BindText(index, value);
        return *this;
    }
    Statement& Bind(int index, const char* value) { return Bind(index, std::string_view(value)); }
    Statement& Bind(int index, const std::string& value) { return Bind(index, std::string_view(value)); }
    Statement& BindNull(int index) {
        m_cursor->BindNull(index);
        return *this;
    }

    // Binds the arguments to parameters 1, 2, ... in order.
    template <typename... Args>
    Statement& BindAll(const Args&... args) {
        int index = 0;
        (Bind(++index, args), ...);
        return *this;
    }

    // Advances to the next row: true when a row is available, false when done.
    // Throws ConstraintError / StorageError.
    bool Step() { return m_cursor->Step(); }
    // Runs a statement that returns no rows.
    void Run() {
        while (Step()) {
        }
    }

    std::int64_t Int(int column) const { return m_cursor->Int(column); }
    double Real(int column) const { return m_cursor->Real(column); }
    std::string Text(int column) const { return m_cursor->Text(column); }
    bool IsNull(int column) const { return m_cursor->IsNull(column); }

private:
    StatementCursor* m_cursor;
};

}  // namespace QuizServer
