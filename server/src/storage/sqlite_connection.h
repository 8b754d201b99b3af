#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/src/storage/storage_connection.h"

struct sqlite3;

namespace QuizServer {

// One SQLite connection with its cache of prepared statements. Used by one thread at a
// time (the database hands connections out).
class SqliteConnection final : public StorageConnection {
public:
    explicit SqliteConnection(const std::filesystem::path& file);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // A cached statement for this SQL text; when that statement is already in use (a
    // nested query with the same text) a fresh one is prepared for this use.
    Statement Prepare(std::string_view sql) override;
    int Changes() const override;
    // Runs fixed statement text of our own, possibly several statements (schema steps).
    void Execute(const char* sql);
    // Runs one fixed statement of our own through the cache (transaction control).
    void Run(const char* sql) { Prepare(sql).Run(); }
    // Commits no longer copy the log into the database themselves.
    void DisableAutoCheckpoint();

private:
    class CachedStatement;
    sqlite3* m_db = nullptr;
    std::unordered_map<std::string, std::unique_ptr<CachedStatement>> m_cache;
};

}  // namespace QuizServer
