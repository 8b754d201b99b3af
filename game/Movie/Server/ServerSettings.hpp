#pragma once

#include <filesystem>
#include <string_view>

#include "engine/settings/DeploymentSettings.hpp"

namespace Movie::Server {

// The deployment settings of the server client: the settings file the game shares with
// the local game server, read and checked by the one reader both use
// (engine/settings/DeploymentSettings.hpp). Secrets live only in memory.
using ServerSettings = Engine::DeploymentSettings;
using ServerSettingsError = Engine::SettingsError;

inline ServerSettings ParseServerSettings(std::string_view text, std::string_view origin = "settings") {
    return Engine::ParseDeploymentSettings(text, origin);
}
inline ServerSettings LoadServerSettings(const std::filesystem::path& file) {
    return Engine::LoadDeploymentSettings(file);
}
inline void ValidateServerSettings(const ServerSettings& settings, std::string_view origin = "settings") {
    Engine::ValidateDeploymentSettings(settings, origin);
}

}  // namespace Movie::Server
