/*
 * Raises an event with each message before passing it to the common toast popup, so listeners hear
 * it first.
 */
#include "game/Movie/Server/ServerToast.hpp"

#include "game/Movie/UI/Common/UIToastPopup.hpp"

namespace Movie::Server {

void ServerToast::Show(const std::string& message) {
    Shown().Emit(message);
    UI::Common::UIToastPopup::Show(message);
}

Engine::Event<std::string>& ServerToast::Shown() {
    static Engine::Event<std::string> shown;
    return shown;
}

}  // namespace Movie::Server
