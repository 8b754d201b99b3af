#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The deployment settings a game client and its game server share (docs/settings.md): one
// JSON object of strings, read and checked here for both.
//   server_base_url        http(s) URL ending in the stage path, e.g. "https://host/prod"
//   envelope_signing_salt  32 printable ASCII characters, mixed into envelope signatures
//   payload_key            32 printable ASCII characters, the AES-256 key of payloads
//   form_signing_salt      32 printable ASCII characters, for form tokens
//   user_agreement_url, privacy_policy_url, h5_portal_url   optional http(s) URLs
//   h5_app_key, ca_file    optional texts (ca_file: a PEM bundle that verifies the server)
//   extra_allowed_hosts    optional: host names, separated by commas, that URLs in the
//                          server's replies may name besides the host of server_base_url
// Secrets live only in memory; no message here ever quotes one.
struct DeploymentSettings {
    std::string server_base_url;
    std::string envelope_signing_salt;
    std::string payload_key;
    std::string form_signing_salt;
    std::string user_agreement_url;
    std::string privacy_policy_url;
    std::string h5_portal_url;
    std::string h5_app_key;
    std::string ca_file;
    std::string extra_allowed_hosts;

    // The hosts of extra_allowed_hosts, in order, without spaces (none when it is empty).
    std::vector<std::string> ExtraAllowedHosts() const;
    // The path part of server_base_url without a trailing "/" ("" when served at the root).
    std::string Stage() const;
};

// A missing file, malformed JSON or an invalid value. The message names the source and
// the key, and never contains a secret's value.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads and checks settings text; unknown keys are refused so that a misspelt key is
// noticed, and nothing but an object of strings is read. `origin` names the source in
// messages. Throws SettingsError.
DeploymentSettings ParseDeploymentSettings(std::string_view text, std::string_view origin = "settings");
DeploymentSettings LoadDeploymentSettings(const std::filesystem::path& file);
// Checks a value set (also one built in code, e.g. by an embedding program).
void ValidateDeploymentSettings(const DeploymentSettings& settings, std::string_view origin = "settings");

}  // namespace Engine
