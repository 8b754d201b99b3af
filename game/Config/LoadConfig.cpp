/*
 * Turns a table name into a file URL and loads that table's text through the engine's web request.
 * FileUrl makes the path absolute and normalised, then escapes it; LoadJsonFromFile fetches the
 * result, throws on a failed request and keeps an empty file apart as nullopt.
 */
#include "game/Config/LoadConfig.hpp"

#include <cstdio>
#include <filesystem>

#include "engine/platform/Application.hpp"
#include "engine/platform/WebRequest.hpp"
#include "game/Config/ConfigError.hpp"
#include "game/OrlinFramework/Utf8Text.hpp"

namespace {

// Every byte but the unreserved characters and the path separator is escaped, so that
// folders with spaces or non-ASCII names still make a valid URL.
std::string EscapePath(const std::string& path) {
    std::string out;
    // The bytes are read as unsigned so that %02X gets 0 to 255: a space becomes %20 and the byte
    // 0xE4 becomes %E4. A negative char would print as eight digits and be cut off.
    for (unsigned char c : path) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.' || c == '~' || c == '/';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            // Percent sign, two hex digits and the terminating zero.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

}  // namespace

std::string LoadConfig::FileUrl(const std::string& url) {
    const std::filesystem::path file =
        std::filesystem::absolute(Engine::Application::streamingAssetsPath() + "/Cfg/" + url + ".json");
    return "file://" + EscapePath(file.lexically_normal().string());
}

Engine::Task<std::optional<std::string>> LoadConfig::LoadJsonFromFile(std::string url) {
    Engine::WebRequest request = Engine::WebRequest::Get(FileUrl(url));
    co_await request.SendWebRequest();
    if (request.result() != Engine::WebRequest::Result::Success) {
        throw ConfigError("Cfg/" + url + ".json could not be read: " + request.error());
    }
    std::string text = OrlinFramework::ToValidUtf8(request.text());
    if (text.empty()) {
        co_return std::nullopt;
    }
    co_return text;
}
