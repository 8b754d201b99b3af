#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Movie::Server {

// The deployment settings of the server client, read from the settings file the game
// shares with the local game server (a JSON object of strings):
//   server_base_url        http(s) URL ending in the stage path, e.g. "https://host/prod"
//   envelope_signing_salt  32 printable ASCII characters, mixed into envelope signatures
//   payload_key            32 printable ASCII characters, the AES-256 key of payloads
//   form_signing_salt      32 printable ASCII characters, for CreateToken
//   user_agreement_url, privacy_policy_url, h5_portal_url   optional http(s) URLs
//   h5_app_key, ca_file    optional texts (ca_file: a PEM bundle that verifies the server)
// Secrets live only in memory; nothing here ever writes them to the log.
struct ServerSettings {
    std::string server_base_url;
    std::string envelope_signing_salt;
    std::string payload_key;
    std::string form_signing_salt;
    std::string user_agreement_url;
    std::string privacy_policy_url;
    std::string h5_portal_url;
    std::string h5_app_key;
    std::string ca_file;
};

// What is wrong with a settings file: the message names the file and the key, never
// a secret's value.
class ServerSettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads and checks settings; unknown keys are refused so that a misspelt key is
// noticed. `origin` names the source in messages. Throws ServerSettingsError.
ServerSettings ParseServerSettings(std::string_view text, std::string_view origin = "settings");
ServerSettings LoadServerSettings(const std::filesystem::path& file);
void ValidateServerSettings(const ServerSettings& settings, std::string_view origin = "settings");

}  // namespace Movie::Server
