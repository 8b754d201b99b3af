/*
 * Requests the start scene in Single mode and returns without awaiting the load.
 */
#include "game/Movie/EmptyScene.hpp"

#include "engine/scene/SceneManager.hpp"
#include "game/Movie/SceneNames.hpp"

namespace Movie {

void EmptyScene::Start() {
    Engine::SceneManager::LoadSceneAsync(SceneNames::Start, Engine::LoadSceneMode::Single);
}

}  // namespace Movie
