#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/scene/AsyncOperation.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/fwd.hpp"

namespace Engine {

// What a scene reader hands back: the scene's name and file, and its root objects,
// built detached (they come to life when the scene activates).
struct SceneContent {
    std::string name;
    std::string path;
    std::vector<std::unique_ptr<SceneObject>> roots;
};

// Loads, activates and unloads scenes by name. The scene files themselves are read
// by a pluggable reader (the asset module installs the one for .scene files), so the
// scene graph does not depend on any file format.
class SceneManager {
public:
    // Builds a scene's content from its name (or its path); throws an exception whose
    // message names the file and the fault when it cannot.
    using SceneReader = std::function<SceneContent(const std::string& nameOrPath)>;
    static void SetSceneReader(SceneReader reader);

    // The scene new root objects go to.
    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    // Loaded scenes, in load order, without the keep-alive scene.
    static int sceneCount();
    static Scene GetSceneAt(int index);
    static Scene GetSceneByName(std::string_view name);
    // An empty scene built in code, loaded additively at once.
    static Scene CreateScene(std::string name);

    // Reads the scene in a later frame; Single mode then unloads every other scene
    // (the keep-alive scene stays) before the new one comes to life. Operations
    // activate in request order: one held back holds back those after it.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string nameOrPath,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
    // Drops a load that has not activated yet (one held back by allowSceneActivation,
    // say), so that it no longer holds back the operations behind it: it completes at once
    // with the error "abandoned". False when the operation is not a pending load.
    static bool AbandonLoad(const std::shared_ptr<AsyncOperation>& operation);

    // After a scene came to life (Awake/OnEnable ran, Start did not).
    static Event<Scene, LoadSceneMode>& sceneLoaded();
    // After a scene's objects were destroyed.
    static Event<Scene>& sceneUnloaded();
    // (previous, new)
    static Event<Scene, Scene>& activeSceneChanged();

    // Destroys every scene (the keep-alive one too), drops pending operations and
    // leaves one empty active scene: a clean slate for each test.
    static void ResetForTests();
};

}  // namespace Engine
