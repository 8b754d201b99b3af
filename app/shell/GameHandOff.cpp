#include "app/shell/GameHandOff.hpp"

#include "engine/platform/WebRequest.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/ui/UiAssetLoaders.hpp"
#include "engine/ui/UiComponents.hpp"
#include "game/Movie/GameComponents.hpp"
#include "game/Movie/Server/ServerManager.hpp"

namespace MovieQuiz {

void HandSettingsToGame(const QuizServer::Settings& s) {
    Engine::WebRequest::SetDefaultCaFile(s.ca_file);
    Movie::Server::ServerSettings settings;
    settings.server_base_url = s.server_base_url;
    settings.envelope_signing_salt = s.envelope_signing_salt;
    settings.payload_key = s.payload_key;
    settings.form_signing_salt = s.form_signing_salt;
    settings.user_agreement_url = s.user_agreement_url;
    settings.privacy_policy_url = s.privacy_policy_url;
    settings.h5_portal_url = s.h5_portal_url;
    settings.h5_app_key = s.h5_app_key;
    settings.ca_file = s.ca_file;
    Movie::Server::ServerManager::SetSettings(std::move(settings));
}

void RegisterGameComponents() {
    Engine::RegisterUiComponents(Engine::ComponentRegistry::Instance());
    Engine::RegisterRenderAndUiAssetLoaders();
    Movie::RegisterGameComponents(Engine::ComponentRegistry::Instance());
}

}  // namespace MovieQuiz
