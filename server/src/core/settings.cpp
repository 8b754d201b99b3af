/*
 * Turns a JSON settings file into a checked Settings object. The text is parsed, each key is
 * matched against a table of known fields, and validation runs once all values are in place.
 * Problems found in these steps are thrown as SettingsError, prefixed with the origin so the
 * operator can tell which source is at fault.
 */
#include "server/src/core/settings.h"
#include "engine/json/BoundedJson.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace QuizServer {

namespace {

struct UrlParts {
    std::string scheme;
    std::string host;
    std::string path;
};

// Splits at the first "://" and then at the first slash after it. The host part keeps a port if
// there is one, and the path keeps its leading slash. An empty host makes it fail, though the
// parts have been filled in by then.
bool ParseUrl(std::string_view url, UrlParts& out) {
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) {
        return false;
    }
    out.scheme = std::string(url.substr(0, schemeEnd));
    std::string_view rest = url.substr(schemeEnd + 3);
    const auto pathStart = rest.find('/');
    // Without a slash pathStart is npos, and substr then takes the whole rest as the host.
    out.host = std::string(rest.substr(0, pathStart));
    out.path = pathStart == std::string_view::npos ? "" : std::string(rest.substr(pathStart));
    return !out.host.empty();
}

// The accepted range starts at 0x21, so a space is refused, as is a trailing line break. The error
// names the key but never includes the value, which keeps the secret out of logs.
void CheckSecret(const std::string& value, const char* key, std::string_view origin) {
    bool printable = true;
    for (unsigned char c : value) {
        printable = printable && c >= 0x21 && c <= 0x7e;
    }
    if (value.size() != 32 || !printable) {
        throw SettingsError(std::string(origin) + ": \"" + key +
                            "\" must be exactly 32 printable ASCII characters");
    }
}

void CheckOptionalUrl(const std::string& value, const char* key, std::string_view origin) {
    UrlParts parts;
    // An empty string means the URL is not set and passes. The scheme comparison is
    // case-sensitive, so "HTTPS" is refused.
    if (!value.empty() && (!ParseUrl(value, parts) || (parts.scheme != "http" && parts.scheme != "https"))) {
        throw SettingsError(std::string(origin) + ": \"" + key + "\" must be an http or https URL");
    }
}

}  // namespace

std::string Settings::Stage() const {
    UrlParts parts;
    if (!ParseUrl(server_base_url, parts)) {
        return "";
    }
    std::string path = parts.path;
    // All trailing slashes go: "/stage/" becomes "/stage" and "/" becomes empty, so a root URL
    // with or without a slash gives the same stage.
    while (!path.empty() && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

void ValidateSettings(const Settings& s, std::string_view origin) {
    UrlParts parts;
    if (s.server_base_url.empty()) {
        throw SettingsError(std::string(origin) + ": \"server_base_url\" is missing");
    }
    if (!ParseUrl(s.server_base_url, parts) || (parts.scheme != "http" && parts.scheme != "https")) {
        throw SettingsError(std::string(origin) + ": \"server_base_url\" must be an http or https URL");
    }
    if (parts.path.find_first_of("?#") != std::string::npos || parts.path.find("..") != std::string::npos) {
        throw SettingsError(std::string(origin) + ": \"server_base_url\" path must be a plain stage path");
    }
    CheckSecret(s.envelope_signing_salt, "envelope_signing_salt", origin);
    CheckSecret(s.payload_key, "payload_key", origin);
    CheckSecret(s.form_signing_salt, "form_signing_salt", origin);
    CheckOptionalUrl(s.user_agreement_url, "user_agreement_url", origin);
    CheckOptionalUrl(s.privacy_policy_url, "privacy_policy_url", origin);
    CheckOptionalUrl(s.h5_portal_url, "h5_portal_url", origin);
}

Settings ParseSettings(std::string_view text, std::string_view origin) {
    nlohmann::json json;
    try {
        json = Engine::ParseJson<nlohmann::json>(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw SettingsError(std::string(origin) + ": not valid JSON (" + e.what() + ")");
    }
    if (!json.is_object()) {
        throw SettingsError(std::string(origin) + ": must be a JSON object");
    }
    Settings s;
    struct Field {
        const char* key;
        std::string Settings::*member;
    };
    // Each row ties a JSON key to the member it fills. A new setting needs a row here, or a file
    // that contains it is refused as having an unknown key.
    static const Field kFields[] = {
        {"server_base_url", &Settings::server_base_url},
        {"envelope_signing_salt", &Settings::envelope_signing_salt},
        {"payload_key", &Settings::payload_key},
        {"form_signing_salt", &Settings::form_signing_salt},
        {"user_agreement_url", &Settings::user_agreement_url},
        {"privacy_policy_url", &Settings::privacy_policy_url},
        {"h5_portal_url", &Settings::h5_portal_url},
        {"h5_app_key", &Settings::h5_app_key},
        {"ca_file", &Settings::ca_file},
    };
    for (const auto& [key, value] : json.items()) {
        const Field* field = nullptr;
        for (const Field& f : kFields) {
            if (key == f.key) {
                field = &f;
            }
        }
        // Refusing unknown keys makes a misspelt optional setting an error instead of silently
        // leaving it at its default.
        if (field == nullptr) {
            throw SettingsError(std::string(origin) + ": unknown key \"" + key + "\"");
        }
        if (!value.is_string()) {
            throw SettingsError(std::string(origin) + ": \"" + key + "\" must be a string");
        }
        s.*(field->member) = value.get<std::string>();
    }
    // This has to follow the loop: a required key missing from the file shows up only as a member
    // that was never filled.
    ValidateSettings(s, origin);
    return s;
}

Settings LoadSettings(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw SettingsError("cannot read settings file " + file.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The file path serves as the origin, so it appears in every error about the content.
    return ParseSettings(text.str(), file.string());
}

}  // namespace QuizServer
