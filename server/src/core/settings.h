#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace QuizServer {

// The deployment settings shared by the game client and this server (docs/settings.md).
struct Settings {
    std::string server_base_url;  // e.g. "http://127.0.0.1:8787/prod"; the path is the stage
    std::string envelope_signing_salt;
    std::string payload_key;
    std::string form_signing_salt;
    std::string user_agreement_url;
    std::string privacy_policy_url;
    std::string h5_portal_url;
    std::string h5_app_key;
    std::string ca_file;

    // The path part of server_base_url without a trailing "/" ("" when served at the root).
    std::string Stage() const;
};

// A missing file, malformed JSON or an invalid value. The message names the file and the
// key, and never contains a secret's value.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses and validates settings text (a JSON object with the keys above; unknown keys are
// an error so that a misspelt key is noticed). `origin` names the source in messages.
Settings ParseSettings(std::string_view text, std::string_view origin = "settings");
Settings LoadSettings(const std::filesystem::path& file);

// Checks a parsed value set (also used for settings built in code, e.g. by an embedding
// application). Throws SettingsError.
void ValidateSettings(const Settings& settings, std::string_view origin = "settings");

}  // namespace QuizServer
