// PlayerPrefs against SQLite alone: a write that changes the value (a commit each),
// a write of the stored value (skipped), and a read (memory).

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/PlayerPrefs.hpp"

namespace {

// Creates a new, uniquely named folder on each call; the caller has to remove it.
std::filesystem::path MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mq-prefs-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("mkdtemp");
    }
    return pattern;
}

// Holds the store open for one benchmark. The folder is made in the initialiser list, before the
// body opens the store in it, and the store is closed before its folder is deleted.
class OpenStore {
public:
    OpenStore() : m_dir(MakeTempDir()) { Engine::PlayerPrefs::Open(m_dir); }
    ~OpenStore() {
        Engine::PlayerPrefs::Close();
        std::filesystem::remove_all(m_dir);
    }

private:
    std::filesystem::path m_dir;
};

void BM_PlayerPrefsSetIntChangingValue(benchmark::State& state) {
    OpenStore store;
    int32_t value = 0;
    for (auto _ : state) {
        // Incrementing first makes every write differ from the stored value, so none is skipped as
        // unchanged.
        Engine::PlayerPrefs::SetInt("ScbCorrectNum", ++value);
    }
}
BENCHMARK(BM_PlayerPrefsSetIntChangingValue);

void BM_PlayerPrefsSetStringChangingValue(benchmark::State& state) {
    OpenStore store;
    int value = 0;
    for (auto _ : state) {
        // Only the number at the end changes, which is enough to make each write a new value.
        Engine::PlayerPrefs::SetString("token", "eyJhbGciOiJIUzI1NiJ9." + std::to_string(++value));
    }
}
BENCHMARK(BM_PlayerPrefsSetStringChangingValue);

void BM_PlayerPrefsSetIntSameValue(benchmark::State& state) {
    OpenStore store;
    // Stored ahead of the loop, so even the first timed write finds 7 already there.
    Engine::PlayerPrefs::SetInt("ScbCorrectNum", 7);
    for (auto _ : state) {
        Engine::PlayerPrefs::SetInt("ScbCorrectNum", 7);
    }
}
BENCHMARK(BM_PlayerPrefsSetIntSameValue);

void BM_PlayerPrefsGetInt(benchmark::State& state) {
    OpenStore store;
    // Stores 12, which differs from the default of 1 passed below, so the timed read is of a key
    // that exists.
    Engine::PlayerPrefs::SetInt("ScbQuestionId", 12);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::PlayerPrefs::GetInt("ScbQuestionId", 1));
    }
}
BENCHMARK(BM_PlayerPrefsGetInt);

// The floor: one prepared upsert per commit in WAL mode with synchronous=NORMAL.
void BM_SqliteAloneCommitChangingValue(benchmark::State& state) {
    std::filesystem::path dir = MakeTempDir();
    sqlite3* db = nullptr;
    sqlite3_open((dir / "floor.db").c_str(), &db);
    // Exclusive locking is set before WAL mode is entered, which lets SQLite keep the WAL index in
    // its own memory instead of a shared-memory file.
    sqlite3_exec(db,
                 "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE kv (key TEXT PRIMARY KEY, value) WITHOUT ROWID;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    // Prepared once, outside the timing. The first step inserts the row 'k' and later ones take
    // the conflict branch and update it, so the table stays at one row.
    sqlite3_prepare_v2(
        db, "INSERT INTO kv VALUES ('k', ?1) ON CONFLICT (key) DO UPDATE SET value = excluded.value", -1,
        &upsert, nullptr);
    int value = 0;
    for (auto _ : state) {
        // No transaction is open, so each step commits by itself.
        sqlite3_bind_int(upsert, 1, ++value);
        if (sqlite3_step(upsert) != SQLITE_DONE) {
            state.SkipWithError("step failed");
        }
        // A statement that has been stepped must be reset before it can take a new binding on the
        // next pass.
        sqlite3_reset(upsert);
    }
    // Finalised before closing, since sqlite3_close refuses to close a connection that still has
    // statements; the folder goes last, once the database file is released.
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SqliteAloneCommitChangingValue);

}  // namespace
