/*
 * Runs the program with its embedded server and checks the settings file that joins server and
 * client. The first run creates the secrets, and later runs keep them while the address in the
 * file is brought up to date. A second test reads that file while the program is running, fetches
 * a page over HTTP and then stops the program with a signal.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "tests/e2e/ProgramSandbox.hpp"

namespace E2E {
namespace {

using Json = nlohmann::json;

unsigned ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // The mask drops the file type and keeps the permission bits, so a regular file's 0100600
    // becomes 0600. If stat fails, the zeroed struct gives 0 and the failure is already recorded.
    return info.st_mode & 0777;
}

Json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return Json::parse(in);
}

TEST(MovieQuizEmbeddedServer, SecretsAreMadeOnceKeptOwnerOnlyAndReusedWhileThePortFollowsEachRun) {
    ProgramSandbox sandbox;
    // No --config is given, which is what makes the program start its own server.
    const std::vector<std::string> args = {"--assets", FixtureAssets(), "--run-for", "0.5"};
    const ProgramResult first = sandbox.Run(args);
    ASSERT_EQ(first.exitCode, 0) << first.All();
    const std::filesystem::path file = sandbox.ClientSettingsFile();
    EXPECT_EQ(ModeOf(file), 0600u);
    EXPECT_EQ(ModeOf(file.parent_path()), 0700u);
    const Json one = ReadJson(file);
    for (const char* key : {"envelope_signing_salt", "payload_key", "form_signing_salt"}) {
        EXPECT_EQ(one[key].get<std::string>().size(), 32u) << key;
        // Searches all of the program's output, since a secret in a console log would defeat the
        // owner-only file.
        EXPECT_EQ(first.All().find(one[key].get<std::string>()), std::string::npos) << key << " was printed";
    }
    EXPECT_NE(one["payload_key"], one["envelope_signing_salt"]);
    EXPECT_TRUE(one["server_base_url"].get<std::string>().starts_with("http://127.0.0.1:"));

    const ProgramResult second = sandbox.Run(args);
    ASSERT_EQ(second.exitCode, 0) << second.All();
    const Json two = ReadJson(file);
    // Only the secrets are compared, because server_base_url may carry another port in the second
    // run.
    for (const char* key : {"envelope_signing_salt", "payload_key", "form_signing_salt"}) {
        EXPECT_EQ(two[key], one[key]) << key;
    }
    EXPECT_EQ(ModeOf(file), 0600u);
    EXPECT_NE(second.out.find("game server: " + two["server_base_url"].get<std::string>()), std::string::npos)
        << "the file names the port of this run's server: " << second.out;
    EXPECT_TRUE(std::filesystem::is_directory(sandbox.DataDir() / "server"))
        << "the server keeps its data there";
}

TEST(MovieQuizEmbeddedServer, ServesTheLegalPagesOnThePortOfTheSettingsFileUntilAStopSignalEndsTheRun) {
    ProgramSandbox sandbox;
    RunningProgram program = sandbox.Start({"--assets", FixtureAssets(), "--run-for", "120"});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Ends on the loaded scene, on an early exit or after 60 seconds. The 120 of --run-for is
    // longer, so the run does not finish by itself meanwhile.
    while (program.OutputSoFar().find("scene loaded: StartScene") == std::string::npos && program.Running() &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(program.Running()) << program.OutputSoFar();

    const Json settings = ReadJson(sandbox.ClientSettingsFile());
    const std::string privacy = settings["privacy_policy_url"];
    const std::string origin = privacy.substr(0, privacy.find('/', std::string("http://").size()));
    httplib::Client client(origin);
    const auto response = client.Get(privacy.substr(origin.size()));
    // Has to stop the test on a failed request, because the lines below dereference the response.
    ASSERT_TRUE(response) << "nothing answers at " << privacy;
    EXPECT_EQ(response->status, 200);
    EXPECT_NE(response->body.find("<html"), std::string::npos) << response->body.substr(0, 200);
    EXPECT_EQ(privacy.substr(origin.size()), "/prod/static/privacy-policy.html");

    program.Signal(SIGTERM);
    const ProgramResult r = program.Wait(60);
    // A stop signal counts as a normal end: exit code 0, with the server shut down by the program
    // and not just cut off.
    EXPECT_EQ(r.exitCode, 0) << r.All();
    EXPECT_NE(r.out.find("game server stopped"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace E2E
