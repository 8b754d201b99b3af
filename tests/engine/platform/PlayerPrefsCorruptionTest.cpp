/*
 * Tests what PlayerPrefs::Open does with a prefs.db it cannot use. A damaged file is moved aside
 * under a new name, the error is thrown and logged, and the next Open starts with an empty store.
 * A file that is sound but unavailable, through a newer version or missing permissions, is refused
 * and stays where it is. The damage is done to real files while the store is closed, either by
 * editing bytes or by running SQL over a separate connection.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <functional>

#include "engine/core/Log.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "tests/engine/platform/PlayerPrefsTestSupport.hpp"

namespace Engine {
namespace {

using PlayerPrefsTest::ReadFile;
using PlayerPrefsTest::TempDir;
using PlayerPrefsTest::WriteFile;

// Runs SQL on the file behind the store's back, creating the file if there is none. The assertions
// end only this function, not the calling test.
void RunSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // Copied before the message is freed; it is null when the SQL succeeded.
    std::string message = error ? error : "";
    sqlite3_free(error);
    // Closed before the result is checked, so a failed statement does not leave the connection
    // open.
    sqlite3_close(db);
    ASSERT_EQ(code, SQLITE_OK) << message;
}

// Writes 300 values of 400 characters, about 120,000 bytes, so that the file is long enough for
// the cases that halve it or overwrite a stretch in its middle. The store is closed again so the
// file can be changed.
void FillStore(const std::filesystem::path& dir) {
    PlayerPrefs::Open(dir);
    for (int i = 0; i < 300; ++i) {
        PlayerPrefs::SetString("key" + std::to_string(i), std::string(400, static_cast<char>('a' + i % 26)));
    }
    PlayerPrefs::Close();
}

// One way to spoil a store: damage receives the directory, must leave a bad prefs.db in it and
// must not leave the store open.
struct DamageCase {
    const char* name;
    std::function<void(const std::filesystem::path& dir)> damage;
};

class PlayerPrefsDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(PlayerPrefsDamage, IsAClearStartupErrorAndTheFileIsKeptAside) {
    TempDir dir;
    std::filesystem::path file = dir.path() / "prefs.db";
    GetParam().damage(dir.path());
    // Read before Open, because afterwards the file no longer has this name.
    std::string damagedBytes = ReadFile(file);

    try {
        PlayerPrefs::Open(dir.path());
        FAIL() << "a damaged file opened";
    } catch (const PlayerPrefsError& e) {
        EXPECT_EQ(e.GetKind(), PlayerPrefsError::Kind::Damaged) << e.what();
        std::string message = e.what();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        // Asserted, since the checks below work with this path.
        ASSERT_FALSE(e.AsidePath().empty()) << message;
        EXPECT_NE(message.find(e.AsidePath().string()), std::string::npos) << message;
        EXPECT_EQ(e.AsidePath().parent_path(), dir.path());
        // rfind with start position 0 can match only at the beginning, so this tests for the
        // prefix.
        EXPECT_EQ(e.AsidePath().filename().string().rfind("prefs.db.corrupt-", 0), 0u);
        // Compared inside EXPECT_TRUE so that a failure does not print two whole binary files.
        EXPECT_TRUE(ReadFile(e.AsidePath()) == damagedBytes) << "the kept file differs from the damaged one";
    }
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    // The file was moved, not copied, which leaves the name free for the new store.
    EXPECT_FALSE(std::filesystem::exists(file));

    // The next start begins with an empty store.
    PlayerPrefs::Open(dir.path());
    // FillStore wrote key1, so finding it would mean that old data came back.
    EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
    PlayerPrefs::SetInt("fresh", 1);
    PlayerPrefs::Close();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerPrefsDamage,
    ::testing::Values(DamageCase{"GarbageBytes",
                                 [](const std::filesystem::path& dir) {
                                     WriteFile(dir / "prefs.db",
                                               std::string(5000, '\x5a') + "not a database");
                                 }},
                      DamageCase{"TruncatedFile",
                                 [](const std::filesystem::path& dir) {
                                     FillStore(dir);
                                     // The start of the file with its SQLite header survives, but
                                     // the pages in the second half are gone.
                                     std::filesystem::resize_file(
                                         dir / "prefs.db", std::filesystem::file_size(dir / "prefs.db") / 2);
                                 }},
                      DamageCase{"OverwrittenPages",
                                 [](const std::filesystem::path& dir) {
                                     FillStore(dir);
                                     std::string bytes = ReadFile(dir / "prefs.db");
                                     // Overwrites bytes 4096 to 12287 and leaves the first 4096
                                     // alone, so the file still looks like an SQLite database and
                                     // the damage lies further in.
                                     for (size_t i = 4096; i < bytes.size() && i < 4096 * 3; ++i) {
                                         bytes[i] = static_cast<char>(0xff);
                                     }
                                     WriteFile(dir / "prefs.db", bytes);
                                 }},
                      DamageCase{"DatabaseOfAnotherProgram",
                                 [](const std::filesystem::path& dir) {
                                     // A sound SQLite file without the prefs table: damaged here
                                     // also means not being a store at all.
                                     RunSql(
                                         dir / "prefs.db",
                                         "CREATE TABLE songs (title TEXT); INSERT INTO songs VALUES ('x');");
                                 }},
                      DamageCase{"ValueNotMatchingItsType",
                                 [](const std::filesystem::path& dir) {
                                     PlayerPrefs::Open(dir);
                                     PlayerPrefs::SetInt("count", 3);
                                     PlayerPrefs::Close();
                                     // SQLite lets text stand where a number was stored, so the
                                     // file itself is intact. The fault shows only when the value
                                     // is checked against its recorded type.
                                     RunSql(dir / "prefs.db",
                                            "UPDATE prefs SET value = 'three' WHERE key = 'count';");
                                 }}),
    [](const ::testing::TestParamInfo<DamageCase>& c) { return std::string(c.param.name); });

TEST(PlayerPrefsDamageLog, TheErrorIsAlsoLoggedWithTheNewName) {
    TempDir dir;
    WriteFile(dir.path() / "prefs.db", std::string(4096, 'x'));
    std::vector<std::string> errors;
    ScopedConnection listening = Log::AddThreadedListener([&](const LogMessage& m) {
        if (m.type == LogType::Error) {
            errors.push_back(m.message);
        }
    });
    EXPECT_THROW(PlayerPrefs::Open(dir.path()), PlayerPrefsError);
    // Exactly one error: the failure must not be logged a second time on its way out.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("prefs.db.corrupt-"), std::string::npos) << errors[0];
}

TEST(PlayerPrefsUnavailable, AFileOfANewerVersionIsRefusedAndLeftAlone) {
    TempDir dir;
    PlayerPrefs::Open(dir.path());
    PlayerPrefs::SetInt("k", 1);
    PlayerPrefs::Close();
    // Raises the version stored in the file itself, while the data stays as PlayerPrefs wrote it.
    RunSql(dir.path() / "prefs.db", "PRAGMA user_version = 7;");
    // Read after the version change, so the comparison at the end covers just what Open did.
    std::string before = ReadFile(dir.path() / "prefs.db");

    try {
        PlayerPrefs::Open(dir.path());
        FAIL() << "opened a file of a newer version";
    } catch (const PlayerPrefsError& e) {
        EXPECT_EQ(e.GetKind(), PlayerPrefsError::Kind::Unavailable);
        EXPECT_NE(std::string(e.what()).find("newer"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(ReadFile(dir.path() / "prefs.db") == before) << "the refused file was changed";
}

TEST(PlayerPrefsUnavailable, AnUnreadableFileIsRefusedAndNotMoved) {
    // Root can read the file whatever its mode, so the refusal could not be brought about.
    if (geteuid() == 0) {
        GTEST_SKIP() << "file permissions do not bind root";
    }
    TempDir dir;
    PlayerPrefs::Open(dir.path());
    PlayerPrefs::SetInt("k", 1);
    PlayerPrefs::Close();
    std::filesystem::permissions(dir.path() / "prefs.db", std::filesystem::perms::none);
    try {
        PlayerPrefs::Open(dir.path());
        FAIL() << "opened an unreadable file";
    } catch (const PlayerPrefsError& e) {
        EXPECT_EQ(e.GetKind(), PlayerPrefsError::Kind::Unavailable) << e.what();
    }
    // Being unreadable says nothing about the content, so the file must keep its name, unlike a
    // damaged one.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.db"));
    // Gives the owner access to the file again once the checks are done.
    std::filesystem::permissions(dir.path() / "prefs.db", std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace Engine
