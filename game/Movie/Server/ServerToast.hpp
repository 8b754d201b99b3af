#pragma once

#include <string>

#include "engine/core/Event.hpp"

namespace Movie::Server {

// How the server client shows its short messages (login retries, network failures,
// binding results). Main thread.
class ServerToast {
public:
    // Shows the common toast (UIToastPopup) with `message`.
    static void Show(const std::string& message);
    // Raised with every message shown, before it is on screen (tests and tools watch it).
    static Engine::Event<std::string>& Shown();
};

}  // namespace Movie::Server
