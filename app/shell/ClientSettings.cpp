/*
 * Prepares the client's settings for one of two cases and writes them back as JSON. For a real
 * server, the file is loaded, its URL may be replaced, and the URL and CA path are checked before
 * the settings are returned. For the embedded server, the secrets are loaded or drawn first, and
 * the URLs are filled in once its port is known. Settings travel by value, so a change reaches the
 * disk only through SaveSettings.
 */
#include "app/shell/ClientSettings.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/shell/OwnerOnlyFile.hpp"
#include "app/shell/Secrets.hpp"
#include "app/shell/ServerUrl.hpp"
#include "engine/core/Log.hpp"

namespace MovieQuiz {
namespace {

void WarnIfOthersCanRead(const std::filesystem::path& file) {
    struct stat info {};
    // The mask 077 covers the group and other bits: mode 0600 passes, while 0644 leaves 044 and
    // warns. A failed stat stays silent.
    if (::stat(file.c_str(), &info) == 0 && (info.st_mode & 077) != 0) {
        Engine::Log::Warning(file.string() +
                             " could be read by other users; its secrets may be known to them. It is "
                             "rewritten owner-only now (delete it to make new secrets).");
    }
}

}  // namespace

QuizServer::Settings LoadRealServerSettings(const std::filesystem::path& file,
                                            const std::optional<std::string>& serverUrl) {
    QuizServer::Settings settings = QuizServer::LoadSettings(file);
    if (serverUrl) {
        settings.server_base_url = *serverUrl;
        // The loaded settings are validated again because the URL has changed since; the second
        // argument tells the user which source was at fault.
        QuizServer::ValidateSettings(settings, file.string() + " with --server");
    }
    if (const std::string problem = ServerUrlProblem(settings.server_base_url); !problem.empty()) {
        throw QuizServer::SettingsError(file.string() + ": \"server_base_url\" " + problem);
    }
    if (!settings.ca_file.empty()) {
        std::filesystem::path ca = settings.ca_file;
        if (ca.is_relative()) {
            // The file is made absolute first because a bare name has an empty parent path. From
            // /srv, conf/client.json with certs/ca.pem gives /srv/conf/certs/ca.pem.
            ca = std::filesystem::absolute(file).parent_path() / ca;
        }
        // access() also accepts a readable folder, hence the second test.
        if (::access(ca.c_str(), R_OK) != 0 || !std::filesystem::is_regular_file(ca)) {
            throw QuizServer::SettingsError(file.string() + ": \"ca_file\" " + ca.string() +
                                            " is not a readable file");
        }
        settings.ca_file = ca.string();
    }
    return settings;
}

QuizServer::Settings LoadOrCreateEmbeddedSettings(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        WarnIfOthersCanRead(file);
        return QuizServer::LoadSettings(file);
    }
    // New secrets exist only in the returned object until the caller saves it; the URLs are still
    // unset, so nothing is validated here.
    QuizServer::Settings settings;
    settings.envelope_signing_salt = RandomSecret();
    settings.payload_key = RandomSecret();
    settings.form_signing_salt = RandomSecret();
    return settings;
}

QuizServer::Settings PointAtEmbeddedServer(QuizServer::Settings settings, int port) {
    settings.server_base_url = "http://127.0.0.1:" + std::to_string(port) + kEmbeddedStage;
    // Both pages are built from the base URL, so it must be assigned first.
    settings.user_agreement_url = settings.server_base_url + "/static/user-agreement.html";
    settings.privacy_policy_url = settings.server_base_url + "/static/privacy-policy.html";
    QuizServer::ValidateSettings(settings, "the embedded server's settings");
    return settings;
}

void SaveSettings(const std::filesystem::path& file, const QuizServer::Settings& s) {
    // ordered_json keeps this key order in the file; plain json would sort the keys.
    nlohmann::ordered_json json = {
        {"server_base_url", s.server_base_url},
        {"envelope_signing_salt", s.envelope_signing_salt},
        {"payload_key", s.payload_key},
        {"form_signing_salt", s.form_signing_salt},
        {"user_agreement_url", s.user_agreement_url},
        {"privacy_policy_url", s.privacy_policy_url},
    };
    // Optional keys appear only when set, as a person would write the file.
    for (const auto& [key, value] : {std::pair{"h5_portal_url", &s.h5_portal_url},
                                     {"h5_app_key", &s.h5_app_key},
                                     {"ca_file", &s.ca_file}}) {
        if (!value->empty()) {
            json[key] = *value;
        }
    }
    WriteOwnerOnlyFile(file, json.dump(2) + "\n");
}

}  // namespace MovieQuiz
