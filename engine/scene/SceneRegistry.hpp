#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/fwd.hpp"

namespace Engine {

// The scenes that exist right now and the root objects each one owns. Internal to
// the scene graph; game code goes through Scene and SceneManager.
struct SceneData {
    int handle = 0;
    std::string name;
    std::string path;
    bool loaded = true;
    std::vector<std::unique_ptr<SceneObject>> roots;
};

class SceneRegistry {
public:
    static SceneRegistry& Instance();
    static constexpr const char* kDontDestroyOnLoadName = "DontDestroyOnLoad";

    SceneData* Find(int handle);
    SceneData& Add(std::string name, std::string path);
    // Takes the scene out of the list; its roots must already be gone.
    void Remove(int handle);

    // The scene new root objects go to; created (empty, "Untitled") when there is none.
    SceneData& Active();
    int activeHandle() const { return m_activeHandle; }
    void SetActive(int handle) { m_activeHandle = handle; }
    SceneData& DontDestroyOnLoad();
    bool IsDontDestroyOnLoad(int handle) const { return handle != 0 && handle == m_dontDestroyHandle; }

    // Every scene, in load order; the keep-alive scene last.
    const std::vector<std::unique_ptr<SceneData>>& scenes() const { return m_scenes; }

private:
    std::vector<std::unique_ptr<SceneData>> m_scenes;
    int m_nextHandle = 1;
    int m_activeHandle = 0;
    int m_dontDestroyHandle = 0;
};

}  // namespace Engine
