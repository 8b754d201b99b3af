/*
 * Opens a SQLite database and hands out prepared statements, compiling a text once and reusing it.
 * Prepare marks the cached statement busy and wraps it in a Statement, whose end calls Release to
 * reset it and clear the mark. A nested use of the same text gets a statement of its own, which
 * Release deletes. The marks have no lock and the connection is opened without SQLite's mutex, so
 * only one thread at a time may use it.
 */
#include "server/src/storage/sqlite_connection.h"

#include <sqlite3.h>

#include <utility>

#include "server/src/storage/storage_error.h"

namespace QuizServer {

namespace {

void Check(sqlite3_stmt* stmt, int rc, const char* what) {
    if (rc == SQLITE_OK) {
        return;
    }
    throw StorageError(std::string(what) + ": " + sqlite3_errmsg(sqlite3_db_handle(stmt)));
}

}  // namespace

// A prepared statement: the cache's (reset when a use ends) or one prepared for a single
// nested use (freed when it ends).
class SqliteConnection::CachedStatement final : public StatementCursor {
public:
    CachedStatement(sqlite3_stmt* stmt, bool owned) : m_stmt(stmt), m_owned(owned) {}
    ~CachedStatement() { sqlite3_finalize(m_stmt); }

    // exchange returns the old mark: the first caller gets true, a nested one false until Release.
    bool TryBorrow() { return !std::exchange(m_busy, true); }

    void BindInt(int index, std::int64_t value) override {
        Check(m_stmt, sqlite3_bind_int64(m_stmt, index, value), "bind");
    }
    void BindReal(int index, double value) override {
        Check(m_stmt, sqlite3_bind_double(m_stmt, index, value), "bind");
    }
    void BindText(int index, std::string_view value) override {
        // An empty view may carry a null pointer, which SQLite would store as NULL.
        if (value.data() == nullptr) {
            value = std::string_view("", 0);
        }
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text need not outlive this
        // call.
        Check(m_stmt,
              sqlite3_bind_text64(m_stmt, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8),
              "bind");
    }
    void BindNull(int index) override { Check(m_stmt, sqlite3_bind_null(m_stmt, index), "bind"); }

    bool Step() override {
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
        // Extended codes keep the primary code in the low byte: SQLITE_CONSTRAINT_UNIQUE is 2067,
        // and 2067 & 0xff is 19, SQLITE_CONSTRAINT.
        if ((rc & 0xff) == SQLITE_CONSTRAINT) {
            throw ConstraintError(message);
        }
        throw StorageError(message);
    }

    std::int64_t Int(int column) const override { return sqlite3_column_int64(m_stmt, column); }
    double Real(int column) const override { return sqlite3_column_double(m_stmt, column); }
    std::string Text(int column) const override {
        const auto* text = sqlite3_column_text(m_stmt, column);
        // Asked for after the text, since sqlite3_column_text may convert the value and so change
        // its size.
        const int size = sqlite3_column_bytes(m_stmt, column);
        return text == nullptr
                   ? std::string()
                   : std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
    }
    bool IsNull(int column) const override { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }

    void Release() noexcept override {
        if (m_owned) {
            // The object is gone after this, so no member may be touched.
            delete this;
            return;
        }
        sqlite3_reset(m_stmt);
        // A reset keeps the bound values. Without this, a parameter the next user leaves unbound
        // would carry the old value instead of NULL.
        sqlite3_clear_bindings(m_stmt);
        m_busy = false;
    }

private:
    sqlite3_stmt* m_stmt;
    bool m_owned;
    bool m_busy = false;
};

SqliteConnection::SqliteConnection(const std::filesystem::path& file) {
    const int rc = sqlite3_open_v2(file.c_str(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still leaves a handle, which holds the message and must be closed;
        // it is null when SQLite could not allocate one.
        const std::string message = m_db != nullptr ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw StorageError("cannot open database " + file.string() + ": " + message);
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, 5000);
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=NORMAL");
    // SQLite keeps this setting per connection, so each one must switch it on.
    Execute("PRAGMA foreign_keys=ON");
}

SqliteConnection::~SqliteConnection() {
    // sqlite3_close refuses while statements are not finalized, so the cache goes first. Borrowed
    // Statements must have ended by then.
    m_cache.clear();
    sqlite3_close(m_db);
}

Statement SqliteConnection::Prepare(std::string_view sql) {
    auto it = m_cache.find(std::string(sql));
    if (it == m_cache.end()) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(m_db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                               &stmt, nullptr) != SQLITE_OK) {
            throw StorageError(std::string("cannot prepare statement: ") + sqlite3_errmsg(m_db));
        }
        // The map holds pointers, so a borrowed cursor stays valid when later insertions rehash
        // it.
        it = m_cache.emplace(std::string(sql), std::make_unique<CachedStatement>(stmt, false)).first;
    }
    if (it->second->TryBorrow()) {
        return Statement(it->second.get());
    }
    sqlite3_stmt* fresh = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.data(), static_cast<int>(sql.size()), &fresh, nullptr) != SQLITE_OK) {
        throw StorageError(std::string("cannot prepare statement: ") + sqlite3_errmsg(m_db));
    }
    return Statement(new CachedStatement(fresh, true));
}

void SqliteConnection::Execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error != nullptr ? error : sqlite3_errmsg(m_db);
        sqlite3_free(error);
        throw StorageError(message);
    }
}

void SqliteConnection::DisableAutoCheckpoint() {
    sqlite3_wal_autocheckpoint(m_db, 0);
}

int SqliteConnection::Changes() const {
    // Counts the rows of the latest INSERT, UPDATE or DELETE, so read it before another one runs
    // on this connection.
    return sqlite3_changes(m_db);
}

}  // namespace QuizServer
