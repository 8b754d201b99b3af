/*
 * Starts an asynchronous, single-mode load of the start scene and hands the operation to the
 * caller.
 */
#include "game/Movie/Relogin.hpp"

#include "engine/scene/SceneManager.hpp"
#include "game/Movie/SceneNames.hpp"

namespace Movie {

std::shared_ptr<Engine::AsyncOperation> ReloadStartScene() {
    return Engine::SceneManager::LoadSceneAsync(SceneNames::Start, Engine::LoadSceneMode::Single);
}

}  // namespace Movie
