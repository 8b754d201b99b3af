#include "game/Movie/Server/ServerSettings.hpp"

#include <gtest/gtest.h>

#include "tests/engine/platform/PlayerPrefsTestSupport.hpp"

namespace {

using Movie::Server::ParseServerSettings;
using Movie::Server::ServerSettingsError;

constexpr const char* kKey = "k3Y9pQ2wX7vB1nM5zL8cR4tJ6hF0dS2a";
constexpr const char* kSalt = "S4lT7eNv3L0pE8sIgN1nG5aLtQ2wE6rT";
constexpr const char* kFormSalt = "F0rMsAlT9x8c7v6b5n4m3l2k1j0h9g8f";

std::string SettingsText(const std::string& extra, const std::string& payloadKey = kKey) {
    return std::string(R"({"server_base_url":"https://quiz.example.org/prod","envelope_signing_salt":")") +
           kSalt + R"(","payload_key":")" + payloadKey + R"(","form_signing_salt":")" + kFormSalt + "\"" +
           extra + "}";
}

// The message of the refusal, or "accepted".
std::string Refusal(const std::string& text) {
    try {
        ParseServerSettings(text, "client.json");
    } catch (const ServerSettingsError& e) {
        return e.what();
    }
    return "accepted";
}

TEST(ServerSettingsTest, AFileOfTheSharedFormatIsRead) {
    PlayerPrefsTest::TempDir dir;
    const auto file = dir.path() / "client.json";
    PlayerPrefsTest::WriteFile(file,
                               SettingsText(R"(,"ca_file":"/etc/ssl/private-ca.pem","h5_app_key":"app-1")"));
    const auto settings = Movie::Server::LoadServerSettings(file);
    EXPECT_EQ(settings.server_base_url, "https://quiz.example.org/prod");
    EXPECT_EQ(settings.payload_key, kKey);
    EXPECT_EQ(settings.envelope_signing_salt, kSalt);
    EXPECT_EQ(settings.form_signing_salt, kFormSalt);
    EXPECT_EQ(settings.ca_file, "/etc/ssl/private-ca.pem");
    EXPECT_EQ(settings.h5_app_key, "app-1");
    EXPECT_THROW(Movie::Server::LoadServerSettings(dir.path() / "missing.json"), ServerSettingsError);
    EXPECT_THROW(Movie::Server::LoadServerSettings(dir.path()), ServerSettingsError);
}

TEST(ServerSettingsTest, BadSettingsAreRefusedByKeyWithoutQuotingASecret) {
    struct Case {
        std::string text;
        const char* mentions;
    };
    const Case cases[] = {
        {SettingsText("", "tooShortSecretValue"), "\"payload_key\" must be exactly 32"},
        {SettingsText("", "k3Y9pQ2wX7vB1nM5zL8cR4tJ6hF0dS2 "), "\"payload_key\""},
        {SettingsText(R"(,"payload_kee":"x")"), "unknown key \"payload_kee\""},
        {SettingsText(R"x(,"h5_portal_url":"javascript:alert(1)")x"),
         "\"h5_portal_url\" must be an http or https URL"},
        {SettingsText(R"(,"ca_file":7)"), "\"ca_file\" must be a string"},
        {R"({"server_base_url":"ftp://x/prod"})", "\"server_base_url\""},
        {R"({"envelope_signing_salt":"S4lT7eNv3L0pE8sIgN1nG5aLtQ2wE6r)", "not valid JSON"},
        {"[]", "must be a JSON object"},
    };
    for (const Case& c : cases) {
        const std::string refusal = Refusal(c.text);
        EXPECT_NE(refusal.find(c.mentions), std::string::npos) << refusal;
        EXPECT_EQ(refusal.rfind("client.json", 0), 0u) << refusal;
        for (const char* secret :
             {kKey, kSalt, kFormSalt, "tooShortSecretValue", "S4lT7eNv3L0pE8sIgN1nG5aLtQ2wE6r"}) {
            EXPECT_EQ(refusal.find(secret), std::string::npos) << refusal;
        }
    }
    EXPECT_EQ(Refusal(SettingsText("")), "accepted");
}

}  // namespace
