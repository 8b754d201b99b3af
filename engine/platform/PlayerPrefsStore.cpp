/*
 * Keeps typed values in an in-memory map and mirrors each change into one SQLite table. The
 * constructor opens and locks the file, checks it, switches it to WAL, creates the table if the
 * file is new, loads the rows and prepares the write statements, in that order. Open errors
 * reported through FailOpen close the connection and then throw, and only damage moves the file.
 * After that, Find reads the map alone, while Set, Delete and DeleteAll commit through Execute
 * first and change the map second, so a write that throws leaves both as they were.
 */
#include "engine/platform/PlayerPrefsStore.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/Log.hpp"
#include "engine/platform/PlayerPrefsError.hpp"

// Durability: the file runs in WAL mode with synchronous=NORMAL. A commit writes its
// WAL frames to the operating system before it returns, so a killed or crashed
// process loses no write that returned; only a power loss or kernel crash can drop
// the last commits before the next checkpoint syncs them. FULL would close that gap
// at about eight times the cost of a write (~310 µs against ~40 µs).

namespace Engine {
namespace {

// CreateSchema writes this number as a literal in its SQL, so both must change together. CheckFile
// refuses a higher one and takes 0 for a file that has no table yet.
constexpr int kSchemaVersion = 1;
// Another process holding the file is waited for this long, then reported.
constexpr int kBusyTimeoutMs = 250;
// These numbers are stored in the type column and so belong to the file format. Renumbering them
// would make LoadValues treat existing rows as mismatched and the file as damaged.
enum ValueType : int { kInt = 1, kFloat = 2, kString = 3 };

bool IsDamage(int code) {
    // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and
    // 267 & 0xff is 11, which is SQLITE_CORRUPT.
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The stamp takes 16 characters and a terminator. It has no colons or spaces, so it can be
    // part of a file name.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Moves the damaged file and its WAL beside themselves so that nothing is lost and
// the next open starts afresh. Returns the new name of the main file, or empty.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& problem) {
    std::filesystem::path base = path;
    base += ".corrupt-" + UtcStamp();
    std::filesystem::path aside = base;
    std::error_code ec;
    // The stamp has a resolution of one second, so a second damaged file within that second gets
    // "-1", the next "-2". Each try starts again from base, or the suffixes would pile up as
    // "-1-2".
    for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
        aside = base;
        aside += "-";
        aside += std::to_string(n);
    }
    // The main file goes first: if it cannot be moved, the function returns before touching the
    // side files, and the set stays together under its old name.
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        problem = "could not move it aside: " + ec.message();
        return {};
    }
    // SQLite finds a WAL by the name of its main file plus the suffix, so the side files take the
    // same new name. A WAL left behind would sit beside the fresh prefs.db of the next open.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path from = path;
        from += suffix;
        if (std::filesystem::exists(from, ec)) {
            std::filesystem::path to = aside;
            to += suffix;
            std::filesystem::rename(from, to, ec);
        }
    }
    return aside;
}

bool SameValue(const PlayerPrefsStore::Value& a, const PlayerPrefsStore::Value& b) {
    // Different alternatives are never equal, so int 1 and float 1.0 count as a change and Set
    // rewrites the type. It also means the std::get below cannot throw.
    if (a.index() != b.index()) {
        return false;
    }
    if (const float* fa = std::get_if<float>(&a)) {
        // Bitwise, so that 0.0 and -0.0 are different values to store.
        float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

// SQLITE_STATIC makes SQLite keep the pointer instead of copying, so text must outlive the step.
// Execute clears the bindings before the caller's string can go away. The explicit length keeps
// text with embedded zero bytes whole.
void Bind(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

// A constructor that throws never reaches the destructor, so a step that fails has to close the
// connection itself before throwing.
PlayerPrefsStore::PlayerPrefsStore(const std::filesystem::path& dataDir)
    : m_dir(dataDir), m_path(dataDir / kFileName) {
    std::error_code ec;
    std::filesystem::create_directories(m_dir, ec);
    if (ec) {
        throw PlayerPrefsError(
            PlayerPrefsError::Kind::Unavailable,
            "PlayerPrefs: cannot create the data directory " + m_dir.string() + ": " + ec.message());
    }
    // Everything that may find the file damaged only reads, so that a file that is
    // moved aside is kept exactly as it was found.
    OpenFile();
    int version = CheckFile();
    UseWal();
    // CheckFile returns 0 only when the file holds no tables, so CREATE TABLE cannot meet an
    // existing one. Loading and preparing come later because both need the table.
    if (version == 0) {
        CreateSchema();
    }
    LoadValues();
    Prepare();
}

PlayerPrefsStore::~PlayerPrefsStore() {
    Close();
}

// Works on a store opened halfway and when called twice, since finalizing a null statement does
// nothing. Statements go before the connection, because sqlite3_close_v2 would otherwise keep the
// connection, and its lock on the file, alive until they are finalized.
void PlayerPrefsStore::Close() noexcept {
    for (sqlite3_stmt* s : {m_upsert, m_delete, m_deleteAll}) {
        sqlite3_finalize(s);
    }
    m_upsert = m_delete = m_deleteAll = nullptr;
    if (m_db) {
        sqlite3_close_v2(m_db);  // the last connection checkpoints and removes the WAL
        m_db = nullptr;
    }
}

// Reads the connection's latest error, so it must run before another SQLite call and before Close.
// Callers pass its result to FailOpen, which means it is evaluated before FailOpen closes
// anything.
std::string PlayerPrefsStore::SqliteDetail(const char* what) const {
    return std::string(what) + ": " + sqlite3_errmsg(m_db);
}

void PlayerPrefsStore::FailOpen(int code, const std::string& detail) {
    // The connection is closed before the file is renamed, so that SQLite no longer works on it
    // under its old name.
    Close();
    if (!IsDamage(code)) {
        throw PlayerPrefsError(PlayerPrefsError::Kind::Unavailable,
                               "PlayerPrefs: cannot use " + m_path.string() + " (" + detail + ")");
    }
    std::string problem;
    std::filesystem::path aside = MoveAside(m_path, problem);
    std::string message = "PlayerPrefs: ";
    message += m_path.string();
    message += " is damaged (" + detail + "); ";
    if (aside.empty()) {
        message += problem + ", so it was left in place";
    } else {
        message += "it was moved to ";
        message += aside.string();
        message += " and the next start begins empty";
    }
    Log::Error(message);
    throw PlayerPrefsError(PlayerPrefsError::Kind::Damaged, message, aside);
}

// A query without a row leaves SQLITE_DONE in code, which callers treat as a failure. A NULL
// column gives empty text. The text is copied before finalize, which frees SQLite's buffer.
std::string PlayerPrefsStore::QueryText(const char* sql, int& code) {
    sqlite3_stmt* statement = nullptr;
    std::string text;
    code = sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            const unsigned char* value = sqlite3_column_text(statement, 0);
            text = value ? reinterpret_cast<const char*>(value) : "";
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return text;
}

void PlayerPrefsStore::OpenFile() {
    // The file holds the session token: created owner-only (SQLite gives its journal the
    // same mode), and an older file readable by others is tightened.
    if (const int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600); fd >= 0) {
        // The mask 077 picks the group and other bits: 0644 & 077 is 044, so the mode is
        // tightened, while 0600 gives 0 and is left alone. A failure only logs, as the store can
        // still work.
        struct stat info {};
        if (::fstat(fd, &info) == 0 && (info.st_mode & 077) != 0 && ::fchmod(fd, 0600) != 0) {
            Log::Warning("PlayerPrefs: cannot make " + m_path.string() + " owner-only");
        }
        ::close(fd);
    }
    // The descriptor above is closed by now. Closing any descriptor of a file drops the POSIX
    // locks the process holds on it, so doing that later would undo SQLite's lock.
    int code = sqlite3_open_v2(m_path.c_str(), &m_db,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually hands back a connection even when opening fails. It supplies the error text
    // here and is then released by FailOpen.
    if (code != SQLITE_OK) {
        FailOpen(code, SqliteDetail("open"));
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // One process owns the file: a second game on the same data directory would
    // otherwise overwrite values behind the first one's in-memory copy.
    code = sqlite3_exec(m_db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr,
                        nullptr);
    // The empty exclusive transaction takes the lock at once, and in exclusive locking mode COMMIT
    // does not give it back, so it lasts until Close. A busy file is healthy and stays where it
    // is.
    if ((code & 0xff) == SQLITE_BUSY) {
        std::string message = "PlayerPrefs: " + m_path.string() + " is in use by another process";
        Close();
        throw PlayerPrefsError(PlayerPrefsError::Kind::Unavailable, message);
    }
    if (code != SQLITE_OK) {
        FailOpen(code, SqliteDetail("locking"));
    }
}

int PlayerPrefsStore::CheckFile() {
    int code = SQLITE_OK;
    // A failed query gives empty text, which atoi turns into 0, the version of a new file.
    // Therefore code is tested before version is used.
    int version = std::atoi(QueryText("PRAGMA user_version", code).c_str());
    if (code != SQLITE_OK) {
        FailOpen(code, SqliteDetail("reading the schema version"));
    }
    // Tested before the integrity check, so a file with a higher version is refused as Unavailable
    // and not moved aside.
    if (version > kSchemaVersion) {
        std::string message = "PlayerPrefs: " + m_path.string() + " was written by a newer version (schema " +
                              std::to_string(version) + ")";
        Close();
        throw PlayerPrefsError(PlayerPrefsError::Kind::Unavailable, message);
    }
    std::string verdict = QueryText("PRAGMA quick_check", code);
    if (code != SQLITE_OK) {
        FailOpen(code, SqliteDetail("checking the file"));
    }
    if (verdict != "ok") {
        // Keeps the report on one line of the log, and the cut below limits it to 200 characters.
        // Passing SQLITE_CORRUPT makes FailOpen take the damage path.
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');
        FailOpen(SQLITE_CORRUPT, "integrity check: " + verdict.substr(0, 200));
    }
    if (version == 0) {
        // Version 0 is a new, empty file; one that already holds tables is not ours.
        std::string tables = QueryText("SELECT count(*) FROM sqlite_schema", code);
        if (code != SQLITE_OK) {
            FailOpen(code, SqliteDetail("reading the schema"));
        }
        if (tables != "0") {
            FailOpen(SQLITE_CORRUPT, "the file holds tables of another program");
        }
    }
    return version;
}

void PlayerPrefsStore::UseWal() {
    int code = SQLITE_OK;
    std::string mode = QueryText("PRAGMA journal_mode=WAL", code);
    if (code != SQLITE_OK) {
        FailOpen(code, SqliteDetail("switching to WAL mode"));
    }
    // SQLite answers with the mode now in force and need not report an error when it keeps the old
    // one, so the text is checked as well. SQLITE_CANTOPEN is not damage, so the file stays in
    // place.
    if (mode != "wal") {
        FailOpen(SQLITE_CANTOPEN, "the file system refused WAL mode (" + mode + ")");
    }
    // Unlike WAL mode, this setting is not stored in the file and has to be made on each open.
    code = sqlite3_exec(m_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        FailOpen(code, SqliteDetail("setting synchronous"));
    }
}

void PlayerPrefsStore::CreateSchema() {
    // Table and version appear in one transaction. A process killed halfway leaves neither, and
    // the next start sees a new file; a table with version 0 would be rejected by CheckFile. The
    // value column has no declared type, so SQLite keeps each value as bound: 2.0 stays a float
    // and does not become an integer, which LoadValues relies on.
    const char* create =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) WITHOUT "
        "ROWID;"
        "PRAGMA user_version=1;"
        "COMMIT;";
    int code = sqlite3_exec(m_db, create, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        FailOpen(code, SqliteDetail("creating the table"));
    }
}

// Accepts a row only if its type number and SQLite's storage class agree. One bad row condemns the
// whole file, so the map never holds just part of it.
void PlayerPrefsStore::LoadValues() {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(m_db, "SELECT key, type, value FROM prefs", -1, &statement, nullptr);
    if (code != SQLITE_OK) {
        // A version-1 file without our table or columns is not ours either.
        FailOpen(code == SQLITE_ERROR ? SQLITE_CORRUPT : code, SqliteDetail("reading the values"));
    }
    std::string bad;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
        int type = sqlite3_column_int(statement, 1);
        int stored = sqlite3_column_type(statement, 2);
        if (type == kInt && stored == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(statement, 2);
            // SQLite integers have 64 bits. 2147483648 is refused here, where the cast would turn
            // it into another number.
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
                bad = "key '" + key + "' holds an int out of range";
                break;
            }
            m_values.emplace(std::move(key), static_cast<int32_t>(v));
        } else if (type == kFloat && stored == SQLITE_FLOAT) {
            m_values.emplace(std::move(key), static_cast<float>(sqlite3_column_double(statement, 2)));
        } else if (type == kString && stored == SQLITE_TEXT) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
            m_values.emplace(std::move(key),
                             std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, 2))));
        } else {
            bad = "key '" + key + "' holds a value that does not match its type";
            break;
        }
    }
    // Taken before finalize, which is another call on the connection and may replace the message.
    std::string detail = bad.empty() ? SqliteDetail("reading the values") : bad;
    sqlite3_finalize(statement);
    // After a break code is still SQLITE_ROW, so bad decides first. With bad empty, anything but
    // SQLITE_DONE means that reading stopped early.
    if (!bad.empty() || code != SQLITE_DONE) {
        m_values.clear();
        FailOpen(bad.empty() ? code : SQLITE_CORRUPT, detail);
    }
}

void PlayerPrefsStore::Prepare() {
    const struct {
        sqlite3_stmt** statement;
        const char* sql;
    } statements[] = {
        {&m_upsert,
         "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&m_delete, "DELETE FROM prefs WHERE key = ?1"},
        {&m_deleteAll, "DELETE FROM prefs"},
    };
    for (const auto& s : statements) {
        // Each result goes straight into its member, so if a later statement fails, the Close in
        // FailOpen finalizes the earlier ones.
        int code = sqlite3_prepare_v3(m_db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr);
        if (code != SQLITE_OK) {
            FailOpen(code, SqliteDetail("preparing statements"));
        }
    }
}

// The pointer leads into the map: it survives inserts of other keys, but deleting its key ends it
// and a Set of its key changes the value behind it. Null means that the key is absent.
const PlayerPrefsStore::Value* PlayerPrefsStore::Find(const std::string& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

void PlayerPrefsStore::Execute(sqlite3_stmt* statement, const char* verb, const std::string& key) {
    int code = sqlite3_step(statement);
    std::string message = code == SQLITE_DONE ? std::string() : sqlite3_errmsg(m_db);
    // Reset is needed after a failure too, or the next bind on this statement would be refused.
    // The error text was copied above because these calls may replace it.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (code != SQLITE_DONE) {
        throw PlayerPrefsError(PlayerPrefsError::Kind::WriteFailed, "PlayerPrefs: " + std::string(verb) +
                                                                        " '" + key + "' failed in " +
                                                                        m_path.string() + ": " + message);
    }
    // Each statement runs outside an explicit transaction, so SQLITE_DONE means it has committed.
    // DeleteAll counts as one commit however many keys it removes.
    ++m_commits;
}

void PlayerPrefsStore::Set(const std::string& key, const Value& value) {
    auto it = m_values.find(key);
    if (it != m_values.end() && SameValue(it->second, value)) {
        return;
    }
    Bind(m_upsert, 1, key);
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(m_upsert, 2, kInt);
        sqlite3_bind_int(m_upsert, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(m_upsert, 2, kFloat);
        // Every float fits a double exactly, so the narrowing cast in LoadValues gives back the
        // same value.
        sqlite3_bind_double(m_upsert, 3, *f);
    } else {
        sqlite3_bind_int(m_upsert, 2, kString);
        Bind(m_upsert, 3, std::get<std::string>(value));
    }
    // Throws if the commit fails, before the map is touched. Execute does not change the map, so
    // the iterator found above is still valid afterwards.
    Execute(m_upsert, "writing", key);
    if (it != m_values.end()) {
        it->second = value;
    } else {
        m_values.emplace(key, value);
    }
}

void PlayerPrefsStore::Delete(const std::string& key) {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        return;
    }
    Bind(m_delete, 1, key);
    Execute(m_delete, "deleting", key);
    m_values.erase(it);
}

void PlayerPrefsStore::DeleteAll() {
    // The map mirrors the table, so an empty map means there is nothing to delete or commit. The
    // "*" below only fills the key's place in an error message.
    if (m_values.empty()) {
        return;
    }
    Execute(m_deleteAll, "deleting every key", "*");
    m_values.clear();
}

}  // namespace Engine
