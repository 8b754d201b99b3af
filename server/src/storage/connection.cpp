#include "server/src/storage/connection.h"

#include <sqlite3.h>

#include "server/src/storage/storage_error.h"

namespace QuizServer {

struct Connection::CachedStatement {
    sqlite3_stmt* stmt = nullptr;
    bool busy = false;
    ~CachedStatement() { sqlite3_finalize(stmt); }
};

Connection::Connection(const std::filesystem::path& file) {
    const int rc = sqlite3_open_v2(file.c_str(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = m_db != nullptr ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw StorageError("cannot open database " + file.string() + ": " + message);
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, 5000);
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=NORMAL");
    Execute("PRAGMA foreign_keys=ON");
}

Connection::~Connection() {
    m_cache.clear();
    sqlite3_close(m_db);
}

Statement Connection::Prepare(std::string_view sql) {
    auto it = m_cache.find(std::string(sql));
    if (it == m_cache.end()) {
        auto cached = std::make_unique<CachedStatement>();
        if (sqlite3_prepare_v3(m_db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                               &cached->stmt, nullptr) != SQLITE_OK) {
            throw StorageError(std::string("cannot prepare statement: ") + sqlite3_errmsg(m_db));
        }
        it = m_cache.emplace(std::string(sql), std::move(cached)).first;
    }
    CachedStatement& cached = *it->second;
    if (!cached.busy) {
        cached.busy = true;
        return Statement(cached.stmt, &cached.busy);
    }
    sqlite3_stmt* fresh = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.data(), static_cast<int>(sql.size()), &fresh, nullptr) != SQLITE_OK) {
        throw StorageError(std::string("cannot prepare statement: ") + sqlite3_errmsg(m_db));
    }
    return Statement(fresh, nullptr);
}

void Connection::Execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error != nullptr ? error : sqlite3_errmsg(m_db);
        sqlite3_free(error);
        throw StorageError(message);
    }
}

void Connection::DisableAutoCheckpoint() {
    sqlite3_wal_autocheckpoint(m_db, 0);
}

std::int64_t Connection::LastInsertRowId() const {
    return sqlite3_last_insert_rowid(m_db);
}

int Connection::Changes() const {
    return sqlite3_changes(m_db);
}

}  // namespace QuizServer
