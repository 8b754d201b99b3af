#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// The SQLite file behind PlayerPrefs: every value is loaded once at open and read
// from memory; every change is committed before the call returns. Not thread-safe:
// PlayerPrefs serialises access.
class PlayerPrefsStore {
public:
    using Value = std::variant<int32_t, float, std::string>;
    static constexpr const char* kFileName = "prefs.db";

    // Opens or creates <dataDir>/prefs.db. Throws PlayerPrefsError: Damaged (the file
    // was moved aside as prefs.db.corrupt-<UTC time>, named in the message) or
    // Unavailable (nothing was touched).
    explicit PlayerPrefsStore(const std::filesystem::path& dataDir);
    ~PlayerPrefsStore();
    PlayerPrefsStore(const PlayerPrefsStore&) = delete;
    PlayerPrefsStore& operator=(const PlayerPrefsStore&) = delete;

    const Value* Find(const std::string& key) const;
    // Stores and commits; an identical value is not written again. Throws
    // PlayerPrefsError WriteFailed with the value unchanged.
    void Set(const std::string& key, const Value& value);
    void Delete(const std::string& key);
    void DeleteAll();

    const std::filesystem::path& Path() const { return m_path; }
    // Transactions committed since open (identical writes skipped), for tests and tools.
    uint64_t Commits() const { return m_commits; }

private:
    void OpenFile();
    int CheckFile();
    void UseWal();
    void CreateSchema();
    void LoadValues();
    void Prepare();
    void Close() noexcept;
    void Execute(sqlite3_stmt* statement, const char* verb, const std::string& key);
    [[noreturn]] void FailOpen(int code, const std::string& detail);
    std::string SqliteDetail(const char* what) const;
    // The first column of the first row of `sql`; code is SQLITE_OK or the error.
    std::string QueryText(const char* sql, int& code);

    std::filesystem::path m_dir;
    std::filesystem::path m_path;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_deleteAll = nullptr;
    std::unordered_map<std::string, Value> m_values;
    uint64_t m_commits = 0;
};

}  // namespace Engine
