#pragma once

#include <memory>

#include "engine/scene/AsyncOperation.hpp"

namespace Movie {

// The load of the game scene with its activation held back, as the loading page starts
// it. Held loads hold back every scene load requested after them, so a login attempt
// that fails leaves its load pending for the next attempt to take over rather than
// queueing a second one behind it.
class GameSceneLoad {
public:
    // The pending held-back load, or a new one (single mode, activation held back).
    static std::shared_ptr<Engine::AsyncOperation> Begin();
    // Drops the pending load, if any, so that a scene load requested next is not held
    // behind it (the start scene loaded again while a login waits).
    static void Abandon();
    // The load Begin handed out last while it is pending, else nullptr.
    static std::shared_ptr<Engine::AsyncOperation> Pending();
};

}  // namespace Movie
