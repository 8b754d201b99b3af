/*
 * Turns the JSON text of a settings file into a checked ServerSettings value. LoadServerSettings
 * reads the whole file and passes it to ParseServerSettings, which fills the fields through the
 * kKeys table and ends with ValidateServerSettings. A problem found on the way is thrown as a
 * ServerSettingsError that starts with the origin or names the file, so a caller gets either
 * checked settings or an exception.
 */
#include "game/Movie/Server/ServerSettings.hpp"
#include "engine/json/BoundedJson.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace Movie::Server {
namespace {

// Ties a JSON key to the member it fills. The member pointer lets one table drive both the parsing
// and the check of the optional addresses.
struct Key {
    const char* name;
    std::string ServerSettings::*field;
    bool optionalUrl = false;  // a web address that may be left empty
};

// The complete set of accepted keys: ParseServerSettings refuses a name that is not listed, so a
// new setting needs its row here.
constexpr Key kKeys[] = {
    {"server_base_url", &ServerSettings::server_base_url},
    {"envelope_signing_salt", &ServerSettings::envelope_signing_salt},
    {"payload_key", &ServerSettings::payload_key},
    {"form_signing_salt", &ServerSettings::form_signing_salt},
    {"user_agreement_url", &ServerSettings::user_agreement_url, true},
    {"privacy_policy_url", &ServerSettings::privacy_policy_url, true},
    {"h5_portal_url", &ServerSettings::h5_portal_url, true},
    {"h5_app_key", &ServerSettings::h5_app_key},
    {"ca_file", &ServerSettings::ca_file},
};

[[noreturn]] void Refuse(std::string_view origin, const std::string& what) {
    throw ServerSettingsError(std::string(origin) + ": " + what);
}

// "http://" or "https://" followed by a host.
bool IsWebUrl(const std::string& url) {
    for (std::string_view scheme : {"http://", "https://"}) {
        if (url.starts_with(scheme) && url.size() > scheme.size() && url[scheme.size()] != '/') {
            return true;
        }
    }
    return false;
}

// Accepts bytes 0x21 to 0x7e, which leaves out the space and control characters. The error names
// the key and not the value, so the secret stays out of the message.
void RequireSecret(const std::string& value, const char* key, std::string_view origin) {
    const bool printable =
        std::all_of(value.begin(), value.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
    if (value.size() != 32 || !printable) {
        Refuse(origin, std::string("\"") + key + "\" must be exactly 32 printable ASCII characters");
    }
}

}  // namespace

void ValidateServerSettings(const ServerSettings& s, std::string_view origin) {
    if (!IsWebUrl(s.server_base_url)) {
        Refuse(origin, "\"server_base_url\" must be an http or https URL");
    }
    if (s.server_base_url.find_first_of("?#") != std::string::npos) {
        Refuse(origin, "\"server_base_url\" may not carry a query or fragment");
    }
    RequireSecret(s.envelope_signing_salt, "envelope_signing_salt", origin);
    RequireSecret(s.payload_key, "payload_key", origin);
    RequireSecret(s.form_signing_salt, "form_signing_salt", origin);
    for (const Key& key : kKeys) {
        const std::string& url = s.*(key.field);
        // An empty optional address is accepted; a filled one has to pass the same test as the
        // base URL.
        if (key.optionalUrl && !url.empty() && !IsWebUrl(url)) {
            Refuse(origin, std::string("\"") + key.name + "\" must be an http or https URL");
        }
    }
}

ServerSettings ParseServerSettings(std::string_view text, std::string_view origin) {
    nlohmann::json json;
    try {
        json = Engine::ParseJson<nlohmann::json>(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's message quotes the text, which holds the secrets.
        Refuse(origin, "not valid JSON (at byte " + std::to_string(e.byte) + ")");
    }
    if (!json.is_object()) {
        Refuse(origin, "must be a JSON object");
    }
    // A key absent from the text leaves its field at the default, which the validation at the end
    // then judges.
    ServerSettings settings;
    for (const auto& [name, value] : json.items()) {
        const Key* key =
            std::find_if(std::begin(kKeys), std::end(kKeys), [&](const Key& k) { return name == k.name; });
        if (key == std::end(kKeys)) {
            Refuse(origin, "unknown key \"" + name + "\"");
        }
        if (!value.is_string()) {
            Refuse(origin, "\"" + name + "\" must be a string");
        }
        settings.*(key->field) = value.get<std::string>();
    }
    ValidateServerSettings(settings, origin);
    return settings;
}

ServerSettings LoadServerSettings(const std::filesystem::path& file) {
    // With an error code, a path that cannot be examined gives false instead of a filesystem
    // exception, so it ends in the same settings error as an unreadable file.
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(file, ec)) {
        // Opening at the end makes tellg return the file's size, and binary mode keeps that equal
        // to the bytes read.
        in.open(file, std::ios::binary | std::ios::ate);
    }
    std::string text;
    if (in.is_open()) {
        text.resize(static_cast<size_t>(in.tellg()));
        in.seekg(0);
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
    }
    // A short read also sets the stream's fail state, so a partly read file is refused and not
    // parsed.
    if (!in.is_open() || !in) {
        throw ServerSettingsError("cannot read the settings file " + file.string());
    }
    return ParseServerSettings(text, file.string());
}

}  // namespace Movie::Server
