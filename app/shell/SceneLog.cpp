/*
 * Subscribes a logging callback to the scene-loaded event; the caller must hold the returned
 * connection to keep it active.
 */
#include "app/shell/SceneLog.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/SceneManager.hpp"

namespace MovieQuiz {

Engine::Connection LogSceneLoads() {
    return Engine::SceneManager::sceneLoaded().Connect([](Engine::Scene scene, Engine::LoadSceneMode) {
        Engine::Log::Info("scene loaded: " + scene.name());
    });
}

}  // namespace MovieQuiz
