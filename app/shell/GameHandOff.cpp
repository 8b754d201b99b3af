/*
 * Passes start-up data into process-wide engine and game state; neither function returns anything
 * to check, and both must run before the first scene loads.
 */
#include "app/shell/GameHandOff.hpp"

#include "engine/platform/WebRequest.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/ui/UiAssetLoaders.hpp"
#include "engine/ui/UiComponents.hpp"
#include "game/Movie/GameComponents.hpp"
#include "game/Movie/Server/ServerManager.hpp"

namespace MovieQuiz {

void HandSettingsToGame(const QuizServer::Settings& s) {
    // This sets a default for the whole process, so web requests made earlier would miss it.
    Engine::WebRequest::SetDefaultCaFile(s.ca_file);
    Movie::Server::ServerManager::SetSettings(s);  // the same settings type on both sides
}

void RegisterGameComponents() {
    Engine::RegisterUiComponents(Engine::ComponentRegistry::Instance());
    Engine::RegisterRenderAndUiAssetLoaders();
    Movie::RegisterGameComponents(Engine::ComponentRegistry::Instance());
}

}  // namespace MovieQuiz
