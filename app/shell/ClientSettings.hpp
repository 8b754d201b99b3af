#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "server/src/core/settings.h"

// The deployment settings of the game client, in the settings file format the game and
// the local game server share (server/src/core/settings.h). Nothing here logs a secret.
namespace MovieQuiz {

// The stage path the embedded server serves under.
inline constexpr const char* kEmbeddedStage = "/prod";

// The settings of --config FILE for a real server, with `serverUrl` (--server) in place
// of the file's server_base_url. A relative ca_file is taken from the file's folder and
// must be readable. Throws QuizServer::SettingsError naming the file and the key.
QuizServer::Settings LoadRealServerSettings(const std::filesystem::path& file,
                                            const std::optional<std::string>& serverUrl);

// The settings of the embedded server's client file: those of `file` when it exists (its
// secrets are kept from run to run; a damaged file is a SettingsError), else new ones
// with fresh random secrets. Only the secrets and the optional H5 and CA keys matter:
// the URLs are set by PointAtEmbeddedServer.
QuizServer::Settings LoadOrCreateEmbeddedSettings(const std::filesystem::path& file);

// The settings with the server URL and the legal pages on the embedded server's port.
QuizServer::Settings PointAtEmbeddedServer(QuizServer::Settings settings, int port);

// Writes the settings file owner-only (see WriteOwnerOnlyFile). Throws std::runtime_error.
void SaveSettings(const std::filesystem::path& file, const QuizServer::Settings& settings);

}  // namespace MovieQuiz
