/*
 * Checks that settings text is parsed, validated and split into the values the server uses. Most
 * cases start from one valid JSON object, change a single key, dump it to text and pass it to the
 * parser, so a refusal can be traced to that key. Refusals must arrive as SettingsError, with
 * messages that name the source but leave out the payload key.
 */
#include "server/src/core/settings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "tests/server/support/temp_dir.h"

using QuizServer::ParseSettings;
using QuizServer::SettingsError;

namespace {

// Returns a fresh object on each call, so a test can edit its copy without affecting others. The
// extra_allowed_hosts key is absent because it is optional.
nlohmann::json Good() {
    return {{"server_base_url", "http://127.0.0.1:8787/prod"},
            {"envelope_signing_salt", "S4lT7eNv3L0pE8sIgN1nG5aLtQ2wE6rT"},
            {"payload_key", "k3Y9pQ2wX7vB1nM5zL8cR4tJ6hF0dS2a"},
            {"form_signing_salt", "F0rMsAlT9x8c7v6b5n4m3l2k1j0h9g8f"},
            {"user_agreement_url", "https://example.invalid/agreement.html"},
            {"privacy_policy_url", ""},
            {"h5_portal_url", ""},
            {"h5_app_key", ""},
            {"ca_file", ""}};
}

}  // namespace

TEST(Settings, ReadsEveryKeyAndTheStage) {
    const auto s = ParseSettings(Good().dump());
    EXPECT_EQ(s.payload_key, "k3Y9pQ2wX7vB1nM5zL8cR4tJ6hF0dS2a");
    EXPECT_EQ(s.user_agreement_url, "https://example.invalid/agreement.html");
    // The stage is the URL's path without a trailing slash: "/prod" here, "" for a bare "/", and
    // "/stage/v2" for "/stage/v2/".
    EXPECT_EQ(s.Stage(), "/prod");
    auto root = Good();
    root["server_base_url"] = "https://quiz.example.invalid/";
    EXPECT_EQ(ParseSettings(root.dump()).Stage(), "");
    root["server_base_url"] = "https://quiz.example.invalid/stage/v2/";
    EXPECT_EQ(ParseSettings(root.dump()).Stage(), "/stage/v2");
}

TEST(Settings, RefusesMissingOrMalformedValuesAndNamesTheKey) {
    struct Case {
        const char* key;
        nlohmann::json value;  // null: remove the key
    };
    // The last two long payload keys isolate two rules: one has 33 characters, the other has 32
    // but ends in a blank. The trailing comma in the first host list would leave an empty entry.
    const Case cases[] = {
        {"server_base_url", nullptr},
        {"server_base_url", "ftp://host/prod"},
        {"server_base_url", "127.0.0.1:8787/prod"},
        {"server_base_url", "http:///prod"},
        {"server_base_url", "http://host/prod?x=1"},
        {"payload_key", nullptr},
        {"payload_key", "short"},
        {"payload_key", "k3Y9pQ2wX7vB1nM5zL8cR4tJ6hF0dS2aX"},
        {"payload_key", "k3Y9pQ2wX7vB1nM5zL8cR4tJ6hF0dS2 "},
        {"envelope_signing_salt", "密钥密钥密钥密钥密钥密钥密钥密钥密钥密钥密"},
        {"form_signing_salt", 12345},
        {"user_agreement_url", "not a url"},
        {"extra_allowed_hosts", "cdn.example.invalid,"},
        {"extra_allowed_hosts", "cdn.example.invalid:8443"},
        {"extra_allowed_hosts", "https://cdn.example.invalid"},
        {"extra_allowed_hosts", "user@cdn.example.invalid"},
        {"unknown_key", "x"},
    };
    for (const Case& c : cases) {
        auto json = Good();
        // Null marks removal, so these cases cover an absent key and not a key whose value is
        // null.
        if (c.value.is_null()) {
            json.erase(c.key);
        } else {
            // Overwrites a key from Good() or inserts a new one, as happens for
            // extra_allowed_hosts and unknown_key.
            json[c.key] = c.value;
        }
        try {
            ParseSettings(json.dump(), "test.json");
            ADD_FAILURE() << "accepted " << c.key << " = " << c.value.dump();
        } catch (const SettingsError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.key), std::string::npos) << message;
            EXPECT_NE(message.find("test.json"), std::string::npos) << message;
            // A secret's value never appears in the message.
            EXPECT_EQ(message.find("k3Y9pQ2w"), std::string::npos) << message;
        }
    }
    EXPECT_THROW(ParseSettings("{not json"), SettingsError);
    // Valid JSON is not enough: the root must be an object.
    EXPECT_THROW(ParseSettings("[]"), SettingsError);
}

TEST(Settings, ExtraAllowedHostsAreACommaSeparatedListOfHostNames) {
    EXPECT_TRUE(ParseSettings(Good().dump()).ExtraAllowedHosts().empty());
    auto root = Good();
    // Blanks around commas are dropped, while letter case and the IPv6 brackets are kept.
    root["extra_allowed_hosts"] = "cdn.example.invalid, IMG-2.example.invalid,10.0.0.7 ,[::1]";
    EXPECT_EQ(
        ParseSettings(root.dump()).ExtraAllowedHosts(),
        (std::vector<std::string>{"cdn.example.invalid", "IMG-2.example.invalid", "10.0.0.7", "[::1]"}));
}

TEST(Settings, LoadsAFileAndReportsAMissingOne) {
    QuizServerTest::TempDir dir;
    const auto file = dir.path() / "client.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(file) << Good().dump(2);
    EXPECT_EQ(QuizServer::LoadSettings(file).Stage(), "/prod");
    EXPECT_THROW(QuizServer::LoadSettings(dir.path() / "missing.json"), SettingsError);
}

TEST(Settings, BrokenOrNestedTextIsRefusedWithoutQuotingIt) {
    // The game and this server read the file with one reader; a parser's message would
    // quote the text around the fault, which holds the secrets.
    std::string broken = Good().dump();
    // The added quotes end the string early and open another where a comma is due, putting the
    // syntax error right beside the key's text.
    broken.replace(broken.find("k3Y9pQ2w"), 8, "k3Y9pQ2w\"\"");
    const std::string nested = R"({"server_base_url": {"k3Y9pQ2wX7vB1nM5zL8cR4tJ6hF0dS2a": [[[[1]]]]}})";
    // This is well-formed JSON, but the number exceeds the largest double, about 1.8e308.
    const std::string hugeNumber = R"({"server_base_url": 1e309})";
    for (const std::string& text : {broken, nested, std::string(100000, '['), hugeNumber}) {
        try {
            ParseSettings(text, "test.json");
            ADD_FAILURE() << "accepted " << text.substr(0, 40);
        } catch (const SettingsError& e) {
            EXPECT_NE(std::string(e.what()).find("test.json"), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find("k3Y9pQ2w"), std::string::npos) << e.what();
        }
    }
}
