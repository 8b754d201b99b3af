#pragma once

#include <filesystem>
#include <string_view>

#include "engine/settings/DeploymentSettings.hpp"

namespace QuizServer {

// The deployment settings shared by the game client and this server (docs/settings.md),
// read by the one reader both use.
using Settings = Engine::DeploymentSettings;
using SettingsError = Engine::SettingsError;

inline Settings ParseSettings(std::string_view text, std::string_view origin = "settings") {
    return Engine::ParseDeploymentSettings(text, origin);
}
inline Settings LoadSettings(const std::filesystem::path& file) {
    return Engine::LoadDeploymentSettings(file);
}
inline void ValidateSettings(const Settings& settings, std::string_view origin = "settings") {
    Engine::ValidateDeploymentSettings(settings, origin);
}

}  // namespace QuizServer
