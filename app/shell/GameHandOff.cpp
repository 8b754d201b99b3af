#include "app/shell/GameHandOff.hpp"

#include "engine/platform/WebRequest.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/ui/UiComponents.hpp"

namespace MovieQuiz {

void HandSettingsToGame(const QuizServer::Settings& settings) {
    Engine::WebRequest::SetDefaultCaFile(settings.ca_file);
    // FIXME: hand the settings to the game's server client (its settings setter) once the
    // client is on this branch; until then the game has no server to talk to.
}

void RegisterGameComponents() {
    Engine::RegisterUiComponents(Engine::ComponentRegistry::Instance());
    // FIXME: register the game's own components here (the start scene's entry component,
    // the page manager, ...) once they are on this branch.
}

}  // namespace MovieQuiz
