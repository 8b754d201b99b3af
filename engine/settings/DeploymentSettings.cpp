#include "engine/settings/DeploymentSettings.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "engine/json/BoundedJson.hpp"

namespace Engine {
namespace {

struct Key {
    const char* name;
    std::string DeploymentSettings::*field;
    bool optionalUrl = false;  // a web address that may be left empty
};

constexpr Key kKeys[] = {
    {"server_base_url", &DeploymentSettings::server_base_url},
    {"envelope_signing_salt", &DeploymentSettings::envelope_signing_salt},
    {"payload_key", &DeploymentSettings::payload_key},
    {"form_signing_salt", &DeploymentSettings::form_signing_salt},
    {"user_agreement_url", &DeploymentSettings::user_agreement_url, true},
    {"privacy_policy_url", &DeploymentSettings::privacy_policy_url, true},
    {"h5_portal_url", &DeploymentSettings::h5_portal_url, true},
    {"h5_app_key", &DeploymentSettings::h5_app_key},
    {"ca_file", &DeploymentSettings::ca_file},
    {"extra_allowed_hosts", &DeploymentSettings::extra_allowed_hosts},
};

[[noreturn]] void Refuse(std::string_view origin, const std::string& what) {
    throw SettingsError(std::string(origin) + ": " + what);
}

struct UrlParts {
    std::string scheme;
    std::string host;
    std::string path;
};

// "http://HOST/PATH" or "https://HOST/PATH" with a host.
bool ParseWebUrl(std::string_view url, UrlParts& out) {
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) {
        return false;
    }
    out.scheme = std::string(url.substr(0, schemeEnd));
    const std::string_view rest = url.substr(schemeEnd + 3);
    const size_t pathStart = rest.find('/');
    out.host = std::string(rest.substr(0, pathStart));
    out.path = pathStart == std::string_view::npos ? "" : std::string(rest.substr(pathStart));
    return (out.scheme == "http" || out.scheme == "https") && !out.host.empty();
}

void RequireSecret(const std::string& value, const char* key, std::string_view origin) {
    const bool printable =
        std::all_of(value.begin(), value.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
    if (value.size() != 32 || !printable) {
        Refuse(origin, std::string("\"") + key + "\" must be exactly 32 printable ASCII characters");
    }
}

std::vector<std::string> SplitHosts(std::string_view list) {
    std::vector<std::string> hosts;
    size_t at = 0;
    while (at <= list.size() && !list.empty()) {
        const size_t comma = std::min(list.find(',', at), list.size());
        std::string_view item = list.substr(at, comma - at);
        while (!item.empty() && item.front() == ' ') {
            item.remove_prefix(1);
        }
        while (!item.empty() && item.back() == ' ') {
            item.remove_suffix(1);
        }
        hosts.emplace_back(item);
        at = comma + 1;
    }
    return hosts;
}

// A host as a URL names it, without port or user: a DNS name or IPv4 address (letters,
// digits, "-" and "."), or an IPv6 address in brackets.
bool IsHostName(std::string_view host) {
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        return std::all_of(host.begin() + 1, host.end() - 1,
                           [](unsigned char c) { return std::isxdigit(c) != 0 || c == ':' || c == '.'; });
    }
    return !host.empty() && host.size() <= 253 && host.front() != '.' && host.front() != '-' &&
           std::all_of(host.begin(), host.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0 || c == '-' || c == '.'; });
}

}  // namespace

std::vector<std::string> DeploymentSettings::ExtraAllowedHosts() const {
    return SplitHosts(extra_allowed_hosts);
}

std::string DeploymentSettings::Stage() const {
    UrlParts parts;
    if (!ParseWebUrl(server_base_url, parts)) {
        return "";
    }
    std::string path = parts.path;
    while (!path.empty() && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

void ValidateDeploymentSettings(const DeploymentSettings& s, std::string_view origin) {
    if (s.server_base_url.empty()) {
        Refuse(origin, "\"server_base_url\" is missing");
    }
    UrlParts parts;
    if (!ParseWebUrl(s.server_base_url, parts)) {
        Refuse(origin, "\"server_base_url\" must be an http or https URL");
    }
    if (s.server_base_url.find_first_of("?#") != std::string::npos) {
        Refuse(origin, "\"server_base_url\" may not carry a query or fragment");
    }
    if (parts.path.find("..") != std::string::npos) {
        Refuse(origin, "\"server_base_url\" path must be a plain stage path");
    }
    RequireSecret(s.envelope_signing_salt, "envelope_signing_salt", origin);
    RequireSecret(s.payload_key, "payload_key", origin);
    RequireSecret(s.form_signing_salt, "form_signing_salt", origin);
    for (const std::string& host : SplitHosts(s.extra_allowed_hosts)) {
        if (!IsHostName(host)) {
            Refuse(origin, "\"extra_allowed_hosts\" must be host names separated by commas");
        }
    }
    for (const Key& key : kKeys) {
        const std::string& url = s.*(key.field);
        UrlParts ignored;
        if (key.optionalUrl && !url.empty() && !ParseWebUrl(url, ignored)) {
            Refuse(origin, std::string("\"") + key.name + "\" must be an http or https URL");
        }
    }
}

DeploymentSettings ParseDeploymentSettings(std::string_view text, std::string_view origin) {
    // An object of strings: anything nested is refused before a tree is built.
    if (Engine::FindExcessJsonNesting(text, 1) != std::string_view::npos) {
        Refuse(origin, "values must be strings, not objects or arrays");
    }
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
    DeploymentSettings settings;
    for (const auto& [name, value] : json.items()) {
        const Key* key = std::find_if(std::begin(kKeys), std::end(kKeys),
                                      [&name = name](const Key& k) { return name == k.name; });
        if (key == std::end(kKeys)) {
            Refuse(origin, "unknown key \"" + name + "\"");
        }
        if (!value.is_string()) {
            Refuse(origin, "\"" + name + "\" must be a string");
        }
        settings.*(key->field) = value.get<std::string>();
    }
    ValidateDeploymentSettings(settings, origin);
    return settings;
}

DeploymentSettings LoadDeploymentSettings(const std::filesystem::path& file) {
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(file, ec)) {
        in.open(file, std::ios::binary | std::ios::ate);
    }
    std::string text;
    if (in.is_open()) {
        text.resize(static_cast<size_t>(in.tellg()));
        in.seekg(0);
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
    }
    if (!in.is_open() || !in) {
        throw SettingsError("cannot read settings file " + file.string());
    }
    return ParseDeploymentSettings(text, file.string());
}

}  // namespace Engine
