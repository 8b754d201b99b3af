/*
 * Runs the quiz-server program as a child process and checks what a caller sees of it: the line
 * printed when it listens, a login over HTTP, exit code 0 after SIGTERM or SIGINT, and exit code 2
 * for bad settings or arguments. The port is known only from the printed line, so that line has to
 * be read before a client can connect.
 */
#include <gtest/gtest.h>

#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/server/support/server_program.h"
#include "tests/server/support/temp_dir.h"
#include "tests/server/support/test_server.h"

namespace {

using QuizServerTest::ServerProgram;
using Program = ServerProgram;

const std::string& kProgram = QuizServerTest::QuizServerProgramPath();

std::string WriteSettings(const std::filesystem::path& dir, const QuizServer::Settings& s) {
    return QuizServerTest::WriteSettingsFile(dir, s);
}

}  // namespace

TEST(QuizServerProgram, PrintsWhereItListensServesAndStopsCleanlyOnSigterm) {
    // A program that has not been built counts as a failure and not as a skipped test.
    if (access(kProgram.c_str(), X_OK) != 0) {
        GTEST_FAIL() << "build the quiz-server target first: " << kProgram;
    }
    QuizServerTest::TempDir dir;
    const auto settings = QuizServerTest::MakeTestSettings();
    // Both rounds use the same data directory, so the second start also has to cope with the data
    // left by the first.
    for (int sig : {SIGTERM, SIGINT}) {
        Program program({"--config", WriteSettings(dir.path(), settings), "--listen", "127.0.0.1:0",
                         "--data-dir", (dir.path() / "data").string()});
        const std::string line = program.ReadLine();
        // This must come before the next check: it proves the line is long enough for size() - 5
        // not to wrap around.
        ASSERT_EQ(line.rfind("listening on http://127.0.0.1:", 0), 0u) << line;
        ASSERT_EQ(line.substr(line.size() - 5), "/prod") << line;
        // After the last colon comes the port and then the path, such as "54321/prod"; stoi stops
        // at the slash.
        const int port = std::stoi(line.substr(line.rfind(':') + 1));

        {
            // The child process cannot share this clock object, so it is set to the real time.
            QuizServer::ManualClock clock(std::time(nullptr));
            QuizServer::EnvelopeCodec codec(settings.envelope_signing_salt, settings.payload_key);
            QuizServerTest::TestClient client("http://127.0.0.1:" + std::to_string(port), "/prod", codec,
                                              clock);
            EXPECT_EQ(client.Call("/api/user/login", {{"device_id", "dev-1"}}).code, 0);
        }  // the client's connection closes, so the stop has nothing idle to wait for

        program.Signal(sig);
        EXPECT_EQ(program.Wait(), 0);
    }
}

TEST(QuizServerProgram, ExitsWithCodeTwoOnBadSettingsOrArguments) {
    QuizServerTest::TempDir dir;
    // The temporary stream is closed at the end of the statement, so the cut-off JSON is on disk
    // before any child starts.
    std::ofstream(dir.path() / "broken.json") << "{\"server_base_url\": ";
    const std::string data = (dir.path() / "data").string();
    const std::vector<std::vector<std::string>> cases = {
        {"--config", (dir.path() / "missing.json").string(), "--listen", "127.0.0.1:0", "--data-dir", data},
        {"--config", (dir.path() / "broken.json").string(), "--listen", "127.0.0.1:0", "--data-dir", data},
        {"--listen", "127.0.0.1:0", "--data-dir", data},
        {"--config", "x", "--listen", "no-port", "--data-dir", data},
        {"--bogus"},
    };
    for (const auto& args : cases) {
        Program program(args);
        EXPECT_EQ(program.Wait(), 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    }
    Program help({"--help"});
    EXPECT_NE(help.ReadLine().find("Usage: quiz-server"), std::string::npos);
    EXPECT_EQ(help.Wait(), 0);
}
