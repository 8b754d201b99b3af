#pragma once

#include <optional>
#include <string>

#include "engine/task/Task.hpp"
#include "game/OrlinFramework/CSharpSingleton.hpp"

// Reads the table files shipped in the streaming assets ("<streaming assets>/Cfg/NAME.json")
// through the engine's web request.
class LoadConfig : public OrlinFramework::CSharpSingleton<LoadConfig> {
public:
    // The UTF-8 text of Cfg/<url>.json; none when the file is empty. A file that cannot
    // be read fails the task with ConfigError.
    Engine::Task<std::optional<std::string>> LoadJsonFromFile(std::string url);

    // The file:// address of a shipped table (absolute, percent-encoded).
    static std::string FileUrl(const std::string& url);
};
