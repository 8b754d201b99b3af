/*
 * Carries one use of a SQLite statement from binding through stepping to reading columns, then
 * gives it up. m_busyFlag decides how: with a flag the statement is reset and marked free for its
 * next user, without one it is finalized. SQLite errors in binding and stepping are thrown as
 * exceptions.
 */
#include "server/src/storage/statement.h"

#include <sqlite3.h>

#include "server/src/storage/storage_error.h"

namespace QuizServer {

namespace {

void Check(sqlite3_stmt* stmt, int rc, const char* what) {
    if (rc == SQLITE_OK) {
        return;
    }
    sqlite3* db = sqlite3_db_handle(stmt);
    throw StorageError(std::string(what) + ": " + sqlite3_errmsg(db));
}

}  // namespace

Statement::~Statement() {
    if (m_stmt == nullptr) {
        return;
    }
    if (m_busyFlag == nullptr) {
        sqlite3_finalize(m_stmt);
        return;
    }
    // Rewound and unbound before the flag clears, so the next user starts from a fresh state.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    *m_busyFlag = false;
}

Statement& Statement::Bind(int index, std::int64_t value) {
    Check(m_stmt, sqlite3_bind_int64(m_stmt, index, value), "bind");
    return *this;
}

Statement& Statement::Bind(int index, double value) {
    Check(m_stmt, sqlite3_bind_double(m_stmt, index, value), "bind");
    return *this;
}

Statement& Statement::Bind(int index, std::string_view value) {
    // An empty view may carry a null pointer, which SQLite would store as NULL.
    if (value.data() == nullptr) {
        value = std::string_view("", 0);
    }
    // The bytes are copied (SQLITE_TRANSIENT), so the view may end right after the call.
    Check(m_stmt,
          sqlite3_bind_text64(m_stmt, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8),
          "bind");
    return *this;
}

Statement& Statement::BindNull(int index) {
    Check(m_stmt, sqlite3_bind_null(m_stmt, index), "bind");
    return *this;
}

bool Statement::Step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    sqlite3* db = sqlite3_db_handle(m_stmt);
    const std::string message = std::string(sqlite3_errmsg(db)) + " in: " + sqlite3_sql(m_stmt);
    sqlite3_reset(m_stmt);
    // The low byte is the primary code, so extended constraint codes match too: 1555 (primary key)
    // & 0xff is 19.
    if ((rc & 0xff) == SQLITE_CONSTRAINT) {
        throw ConstraintError(message);
    }
    throw StorageError(message);
}

void Statement::Run() {
    // Rows are skipped; a failure leaves the loop as an exception from Step.
    while (Step()) {
    }
}

std::int64_t Statement::Int(int column) const {
    // A NULL column reads as 0 here and as an empty string in Text; IsNull tells them apart.
    return sqlite3_column_int64(m_stmt, column);
}

double Statement::Real(int column) const {
    return sqlite3_column_double(m_stmt, column);
}

std::string Statement::Text(int column) const {
    const auto* text = sqlite3_column_text(m_stmt, column);
    // The size is that of the text just fetched, so a value with a zero byte inside is kept whole.
    const int size = sqlite3_column_bytes(m_stmt, column);
    return text == nullptr ? std::string()
                           : std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

}  // namespace QuizServer
