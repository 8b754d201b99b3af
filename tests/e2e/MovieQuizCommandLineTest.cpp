/*
 * Starts the real program with good and bad command lines, settings and stored files, and checks
 * the exit code and the message. Refused input ends with code 2 and a damaged store with code 1.
 * Whether the client settings file exists shows if the embedded server was ever started, as
 * starting it writes that file. Faulty files are put into the sandbox before the program runs.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "tests/e2e/ProgramSandbox.hpp"

namespace E2E {
namespace {

TEST(MovieQuizCommandLine, HelpDescribesEveryOptionAndExitsZero) {
    ProgramSandbox sandbox;
    const ProgramResult r = sandbox.Run({"--help"});
    EXPECT_EQ(r.exitCode, 0) << r.All();
    // The placeholders belong to the searched text, so the help must show the form of each value
    // too. The last two entries are not options: they require the settings file and the exit codes
    // to be explained.
    for (const char* option : {"--server URL", "--config FILE", "--data-dir DIR", "--assets DIR",
                               "--headless", "--run-for SECONDS", "--tap-at SECONDS:OBJECT/PATH",
                               "--screenshot-at SECONDS:FILE.png", "--help", "client.json", "Exit codes"}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
    EXPECT_FALSE(std::filesystem::exists(sandbox.ClientSettingsFile())) << "help starts nothing";
}

TEST(MovieQuizCommandLine, BadArgumentsEndWithExitCodeTwoAndAMessageBeforeAnythingStarts) {
    // Each message is a fragment looked for anywhere in the error output. Some cases are wrong
    // only in combination, such as a screenshot at second 3 of a run that ends after 1.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"extra"}, "unexpected argument 'extra'"},
        {{"--run-for"}, "--run-for needs a value"},
        {{"--run-for", "soon"}, "--run-for needs a number of seconds above 0, not 'soon'"},
        {{"--tap-at", "1.5"}, "--tap-at needs SECONDS:OBJECT/PATH"},
        {{"--screenshot-at", "1:shot.bmp"}, "must be a .png file"},
        {{"--server", "https://quiz.example.com/prod"}, "--server needs --config FILE"},
        {{"--data-dir", "a", "--data-dir", "b"}, "--data-dir is given more than once"},
        {{"--run-for", "1", "--screenshot-at", "3:late.png"}, "comes after the end of --run-for"},
        {{"--headless", "--assets", "no-such-folder"}, "--assets no-such-folder has no Assets folder"},
        {{"--headless", "--config", "no-such-file.json"}, "cannot read settings file no-such-file.json"},
    };
    for (const auto& c : cases) {
        // Names the case by its first argument. Several cases share one, such as --run-for, and
        // the printed error output tells them apart. A case without arguments would break front().
        SCOPED_TRACE(c.args.front());
        // A fresh sandbox per case, so a settings file left by one could not fail the next.
        ProgramSandbox sandbox;
        const ProgramResult r = sandbox.Run(c.args);
        EXPECT_EQ(r.exitCode, 2) << r.All();
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(sandbox.ClientSettingsFile())) << "no server was started";
    }
}

TEST(MovieQuizCommandLine, ASettingsFileWithAMisspeltKeyIsRefusedNamingTheKeyButNoSecret) {
    ProgramSandbox sandbox;
    const std::filesystem::path file = sandbox.Root() / "real.json";
    std::ofstream(file) << R"({"server_base_url": "https://quiz.example.com/prod",
        "envelope_signing_salt": "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", "payload_key": "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
        "form_signing_salt": "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC", "privacy_url": "https://quiz.example.com/p.html"})";
    const ProgramResult r = sandbox.Run({"--headless", "--config", file.string(), "--run-for", "1"});
    EXPECT_EQ(r.exitCode, 2) << r.All();
    // The misspelt key has to be named instead of being ignored, or the setting would silently
    // have no effect.
    EXPECT_NE(r.err.find("unknown key \"privacy_url\""), std::string::npos) << r.err;
    // Looks for 16 of the key's 32 characters, so a shortened print of it is caught too.
    EXPECT_EQ(r.All().find("BBBBBBBBBBBBBBBB"), std::string::npos) << "a secret was printed";
}

TEST(MovieQuizCommandLine, ABrokenDeviceProfileIsRefusedWithExitCodeTwo) {
    ProgramSandbox sandbox;
    // The data directory does not exist before a first run, so it is made here for the profile to
    // be written into.
    std::filesystem::create_directories(sandbox.DataDir());
    std::ofstream(sandbox.DataDir() / "device.json") << R"({"chanel": "xiaomi"})";
    const ProgramResult r = sandbox.Run({"--headless", "--assets", FixtureAssets(), "--run-for", "1"});
    EXPECT_EQ(r.exitCode, 2) << r.All();
    // The message has to contain the unknown key, which leads the user to the typing error.
    EXPECT_NE(r.err.find("chanel"), std::string::npos) << r.err;
}

TEST(MovieQuizCommandLine, ADamagedKeyValueStoreEndsTheStartWithExitCodeOneAndSaysWhereItWent) {
    ProgramSandbox sandbox;
    std::filesystem::create_directories(sandbox.DataDir());
    // The store's file is there before the start and holds only repeated characters, so opening it
    // has to fail.
    std::ofstream(sandbox.DataDir() / "prefs.db") << std::string(4096, 'x');
    const ProgramResult r = sandbox.Run({"--headless", "--assets", FixtureAssets(), "--run-for", "1"});
    EXPECT_EQ(r.exitCode, 1) << r.All();
    EXPECT_NE(r.err.find("the key-value store cannot be opened"), std::string::npos) << r.err;
    // The damaged file is moved and not deleted, and the message says so, which leaves the user a
    // way to get at the old data.
    EXPECT_NE(r.err.find("the damaged file was moved to"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace E2E
