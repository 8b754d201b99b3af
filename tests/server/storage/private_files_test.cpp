/*
 * Checks the permission bits of the files the server keeps, and the warnings it gives when others
 * could read them. Two tests run a real server on a prepared data folder through RunServerOn, then
 * look at the modes left on disk and the lines logged. The third calls OpenToOthers directly on a
 * settings file, with no server involved.
 */
#include "server/src/storage/private_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "server/src/core/log.h"
#include "server/src/http/server.h"
#include "tests/server/support/test_server.h"

namespace {

namespace fs = std::filesystem;

// Keeps only the nine permission bits: a regular file's 0100600 becomes 0600. When stat fails, the
// test fails and the zeroed struct gives 0.
unsigned ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

// Starts a real server on `dataDir`, logs a player in (so that the database is written)
// and returns the warnings it logged.
std::vector<std::string> RunServerOn(const fs::path& dataDir) {
    std::vector<std::string> warnings;
    std::mutex mutex;
    QuizServer::SetLogLevel(QuizServer::LogLevel::Warning);
    // The sink holds references to the two locals above and may be called from the server's
    // threads, hence the lock.
    QuizServer::SetLogSink([&](QuizServer::LogLevel, std::string_view line) {
        std::lock_guard lock(mutex);
        warnings.emplace_back(line);
    });
    {
        // Client and server are destroyed at the end of this block while the sink is still set, so
        // warnings logged during shutdown are collected too.
        const QuizServer::Settings settings = QuizServerTest::MakeTestSettings();
        auto clock = std::make_shared<QuizServer::ManualClock>(QuizServerTest::kStartTime);
        QuizServer::ServerOptions options;
        options.settings = settings;
        options.dataDir = dataDir;
        options.clock = clock;
        QuizServer::Server server;
        const int port = server.Start(options);
        QuizServer::EnvelopeCodec codec(settings.envelope_signing_salt, settings.payload_key);
        QuizServerTest::TestClient client("http://127.0.0.1:" + std::to_string(port), settings.Stage(), codec,
                                          *clock);
        client.Login("dev-1");
    }
    // The sink refers to locals of this function, so it must be replaced before they go out of
    // scope.
    QuizServer::SetLogSink({});
    QuizServer::SetLogLevel(QuizServer::LogLevel::Error);
    return warnings;
}

}  // namespace

TEST(PrivateFiles, TheServerCreatesItsDataFolderAndDatabaseForItsOwnerOnly) {
    QuizServerTest::TempDir dir;
    // Neither "state" nor "data" exists yet, so the server has to create both levels.
    const fs::path data = dir.path() / "state" / "data";
    const auto warnings = RunServerOn(data);
    EXPECT_EQ(ModeOf(data), 0700u);
    // SQLite normally removes the -wal and -shm files when the last connection closes, so each
    // file is checked only if it is there.
    for (const char* file : {"quiz-server.sqlite3", "quiz-server.sqlite3-wal", "quiz-server.sqlite3-shm"}) {
        if (fs::exists(data / file)) {
            EXPECT_EQ(ModeOf(data / file), 0600u) << file;
        }
    }
    // The message part runs only when the expectation fails, so front() is never called on an
    // empty vector.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST(PrivateFiles, AnOpenDataFolderIsWarnedAboutAndAnOpenDatabaseIsTightened) {
    QuizServerTest::TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directory(data);
    // Set explicitly because the mode given by create_directory depends on the umask.
    fs::permissions(data, static_cast<fs::perms>(0755));
    // SQLite takes a zero-length file as an empty database, so the server can start on it.
    std::ofstream(data / "quiz-server.sqlite3").close();
    fs::permissions(data / "quiz-server.sqlite3", static_cast<fs::perms>(0644));

    const auto warnings = RunServerOn(data);
    EXPECT_EQ(ModeOf(data / "quiz-server.sqlite3"), 0600u);
    EXPECT_EQ(ModeOf(data), 0755u) << "a folder the server did not make is not changed";
    // Fatal, because the next lines index warnings[0]. Exactly one warning also means that
    // tightening the database file is not itself warned about.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(data.string()), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("mode 755"), std::string::npos) << warnings[0];
}

TEST(PrivateFiles, ASettingsFileOthersCanReadIsNamedInAWarning) {
    QuizServerTest::TempDir dir;
    const fs::path file = dir.path() / "settings.json";
    std::ofstream(file) << "{}";
    struct Case {
        unsigned mode;
        bool warned;
    };
    // 0640 opens the file to the group alone and 0604 to others alone, so each is shown to be
    // enough for a warning.
    for (const Case c :
         {Case{0644, true}, Case{0640, true}, Case{0604, true}, Case{0600, false}, Case{0400, false}}) {
        fs::permissions(file, static_cast<fs::perms>(c.mode));
        const auto warning = QuizServer::OpenToOthers(file, "the settings file");
        EXPECT_EQ(warning.has_value(), c.warned) << std::oct << c.mode;
        if (warning) {
            EXPECT_NE(warning->find(file.string()), std::string::npos) << *warning;
        }
    }
}
