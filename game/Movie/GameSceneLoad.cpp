/*
 * Keeps at most one held-back load of the game scene in a slot shared by the whole process. Begin
 * reuses or fills the slot, Pending empties it once the load is done, and Abandon drops the load.
 */
#include "game/Movie/GameSceneLoad.hpp"

#include "engine/scene/SceneManager.hpp"
#include "game/Movie/SceneNames.hpp"

namespace Movie {
namespace {

std::shared_ptr<Engine::AsyncOperation>& Current() {
    static std::shared_ptr<Engine::AsyncOperation> current;
    return current;
}

}  // namespace

std::shared_ptr<Engine::AsyncOperation> GameSceneLoad::Pending() {
    // A reference, so that the reset below empties the shared slot and not a local copy.
    std::shared_ptr<Engine::AsyncOperation>& current = Current();
    if (current && current->isDone()) {
        current.reset();  // activated, failed or dropped: nothing to take over
    }
    return current;
}

std::shared_ptr<Engine::AsyncOperation> GameSceneLoad::Begin() {
    if (std::shared_ptr<Engine::AsyncOperation> pending = Pending()) {
        // Held back again, in case an earlier taker had already allowed activation.
        pending->SetAllowSceneActivation(false);
        return pending;
    }
    std::shared_ptr<Engine::AsyncOperation> load =
        Engine::SceneManager::LoadSceneAsync(SceneNames::Game, Engine::LoadSceneMode::Single);
    load->SetAllowSceneActivation(false);
    Current() = load;
    return load;
}

void GameSceneLoad::Abandon() {
    if (std::shared_ptr<Engine::AsyncOperation> pending = Pending()) {
        Engine::SceneManager::AbandonLoad(pending);
    }
    Current().reset();
}

}  // namespace Movie
