/*
 * Checks how the client's settings file is made, loaded and rewritten, for the embedded server and
 * for a real one, along with the random secrets and the owner-only file writing beneath it. For
 * the embedded server the order is load or create, point at the port the server got, then save;
 * the secrets survive from run to run while the URLs follow the port. For a real server the file
 * must already exist and is only read. Each test works in a temporary folder of its own.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <set>
#include <sstream>

#include "app/shell/ClientSettings.hpp"
#include "app/shell/OwnerOnlyFile.hpp"
#include "app/shell/Secrets.hpp"
#include "tests/device/DeviceTestSupport.hpp"

namespace MovieQuiz {
namespace {

using DeviceTest::TempDir;
using DeviceTest::WriteText;

// Keeps only the permission bits, so results compare directly with values such as 0600. When stat
// fails the expectation records it and the zeroed struct yields 0, which matches none of the modes
// the tests expect.
unsigned ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Each is 32 characters long, the length of a generated secret, and each uses a different letter,
// so a test can tell when one secret has landed in another's field.
const char* kSecretA = "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";
const char* kSecretB = "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB";
const char* kSecretC = "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC";

// `extra` is pasted in before the closing brace, after the last member, so it must begin with a
// comma to keep the text valid JSON.
std::string SettingsText(const std::string& url, const std::string& extra = "") {
    return std::string("{\"server_base_url\": \"") + url + "\", \"envelope_signing_salt\": \"" + kSecretA +
           "\", \"payload_key\": \"" + kSecretB + "\", \"form_signing_salt\": \"" + kSecretC + "\"" + extra +
           "}";
}

TEST(Secrets, AreThirtyTwoLettersAndDigitsAndDifferEveryTime) {
    std::set<std::string> seen;
    std::set<char> characters;
    // With even draws, the chance that a given character is missing from all 64 * 32 = 2048 is
    // (61/62)^2048, about 3 in 10^15, so the check of all 62 does not fail by bad luck.
    for (int i = 0; i < 64; ++i) {
        const std::string secret = RandomSecret();
        ASSERT_EQ(secret.size(), 32u);
        for (char c : secret) {
            EXPECT_TRUE(IsLetterOrDigit(c)) << secret;
            characters.insert(c);
        }
        seen.insert(secret);
    }
    EXPECT_EQ(seen.size(), 64u);
    // 2048 draws from 62 characters: every one of them turns up.
    EXPECT_EQ(characters.size(), 62u);
}

TEST(EmbeddedSettings, AFirstRunMakesThreeFreshSecretsAndLaterRunsKeepThem) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "config" / "movie-quiz" / "client.json";
    const QuizServer::Settings fresh = LoadOrCreateEmbeddedSettings(file);
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written before the server has a port";
    EXPECT_EQ(fresh.envelope_signing_salt.size(), 32u);
    EXPECT_NE(fresh.envelope_signing_salt, fresh.payload_key);
    EXPECT_NE(fresh.payload_key, fresh.form_signing_salt);

    // The port is known only once the server listens, so the URLs are filled in afterwards, all
    // three from the same port.
    const QuizServer::Settings first = PointAtEmbeddedServer(fresh, 40001);
    EXPECT_EQ(first.server_base_url, "http://127.0.0.1:40001/prod");
    EXPECT_EQ(first.privacy_policy_url, "http://127.0.0.1:40001/prod/static/privacy-policy.html");
    EXPECT_EQ(first.user_agreement_url, "http://127.0.0.1:40001/prod/static/user-agreement.html");
    SaveSettings(file, first);
    EXPECT_EQ(ModeOf(file), 0600u);
    // The folder is checked as well as the file: 0700 keeps other users from listing it or opening
    // anything in it.
    EXPECT_EQ(ModeOf(file.parent_path()), 0700u);

    // A second run with another port: the secrets come from the saved file and only the URLs
    // change.
    const QuizServer::Settings again = PointAtEmbeddedServer(LoadOrCreateEmbeddedSettings(file), 40002);
    EXPECT_EQ(again.envelope_signing_salt, fresh.envelope_signing_salt);
    EXPECT_EQ(again.payload_key, fresh.payload_key);
    EXPECT_EQ(again.form_signing_salt, fresh.form_signing_salt);
    EXPECT_EQ(again.server_base_url, "http://127.0.0.1:40002/prod");
    SaveSettings(file, again);
    EXPECT_EQ(QuizServer::LoadSettings(file).server_base_url, "http://127.0.0.1:40002/prod");
    EXPECT_EQ(ModeOf(file), 0600u);
}

TEST(EmbeddedSettings, ADamagedClientFileIsRefusedRatherThanReplacedWithNewSecrets) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "client.json";
    WriteText(file, "{\"payload_key\": \"short\"}");
    EXPECT_THROW(LoadOrCreateEmbeddedSettings(file), QuizServer::SettingsError);
    // This file has every required key plus one unknown key, so the refusal can only be about the
    // misspelt name.
    WriteText(file, SettingsText("http://127.0.0.1:1/prod", ", \"payload_kee\": \"x\""));
    try {
        LoadOrCreateEmbeddedSettings(file);
        ADD_FAILURE() << "a misspelt key was accepted";
    } catch (const QuizServer::SettingsError& e) {
        // The message must name the bad key so that the user can find it, but must not quote the
        // file's secrets, since messages end up in logs and on screens.
        EXPECT_NE(std::string(e.what()).find("payload_kee"), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find(kSecretB), std::string::npos) << "a secret reached the message";
    }
}

TEST(EmbeddedSettings, AFileOthersCouldReadIsRewrittenOwnerOnly) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "client.json";
    WriteText(file, SettingsText("http://127.0.0.1:1/prod"));
    ::chmod(file.c_str(), 0644);
    // Mode 0644 lets the group and others read the file. Loading accepts it, and saving must
    // narrow the mode as well as replace the text, without changing the secrets.
    SaveSettings(file, PointAtEmbeddedServer(LoadOrCreateEmbeddedSettings(file), 5));
    EXPECT_EQ(ModeOf(file), 0600u);
    EXPECT_EQ(QuizServer::LoadSettings(file).payload_key, kSecretB);
}

TEST(RealServerSettings, TheServerOptionReplacesTheFilesUrlAndTheCaFileIsFoundBesideTheFile) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "client.json";
    // A header line is enough here, because loading the settings looks for the file but does not
    // parse the certificate.
    WriteText(dir.path() / "ca.pem", "-----BEGIN CERTIFICATE-----\n");
    WriteText(file, SettingsText("https://quiz.example.com/prod", ", \"ca_file\": \"ca.pem\""));

    const QuizServer::Settings fromFile = LoadRealServerSettings(file, std::nullopt);
    EXPECT_EQ(fromFile.server_base_url, "https://quiz.example.com/prod");
    // The file says only "ca.pem"; the path is completed from the folder of the settings file, so
    // it does not depend on where the program is started.
    EXPECT_EQ(fromFile.ca_file, (dir.path() / "ca.pem").string());
    EXPECT_EQ(fromFile.payload_key, kSecretB);

    EXPECT_EQ(LoadRealServerSettings(file, "https://other.example.com/test").server_base_url,
              "https://other.example.com/test");
}

TEST(RealServerSettings, FilesThatCannotWorkAreRefusedNamingTheProblem) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "client.json";
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {SettingsText("https://quiz.example.com/prod", ", \"ca_file\": \"missing.pem\""), "\"ca_file\""},
        {SettingsText("http://quiz.example.com/prod"), "plain http is only allowed"},
        {SettingsText("https://quiz.example.com/prod/"), "must not end with '/'"},
        {"[1, 2]", "must be a JSON object"},
        {"{", "not valid JSON"},
    };
    for (const auto& c : cases) {
        WriteText(file, c.text);
        try {
            LoadRealServerSettings(file, std::nullopt);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const QuizServer::SettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // A missing file is an error here, unlike in LoadOrCreateEmbeddedSettings, which answers it
    // with fresh secrets.
    EXPECT_THROW(LoadRealServerSettings(dir.path() / "none.json", std::nullopt), QuizServer::SettingsError);
}

TEST(OwnerOnlyFile, ReplacesTheFileWholeAndLeavesNoTemporaryFileBehind) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "secret.json";
    WriteOwnerOnlyFile(file, "first");
    WriteOwnerOnlyFile(file, "second");
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "second");
    EXPECT_EQ(ModeOf(file), 0600u);
    // Counts what is left in the folder after two writes: a single entry means that no temporary
    // file stayed beside the target.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1u);
    // secret.json is a regular file and cannot serve as a folder, so the write has to fail, and
    // has to say so by throwing.
    EXPECT_THROW(WriteOwnerOnlyFile(file / "below-a-file", "x"), std::runtime_error);
}

}  // namespace
}  // namespace MovieQuiz
