#include "game/Movie/Server/ServerToast.hpp"

#include "engine/core/Log.hpp"

namespace Movie::Server {

void ServerToast::Show(const std::string& message) {
    Shown().Emit(message);
    // FIXME: show it with UIToastPopup::Show(message) once the common toast page is in;
    // until then the message goes to the log only.
    Engine::Log::Info("[Toast] " + message);
}

Engine::Event<std::string>& ServerToast::Shown() {
    static Engine::Event<std::string> shown;
    return shown;
}

}  // namespace Movie::Server
