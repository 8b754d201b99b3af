#pragma once

#include <string>
#include <vector>

#include "engine/scene/fwd.hpp"

namespace Engine {

// A handle to a loaded (or once loaded) scene. Cheap to copy; a handle to a scene
// that was unloaded stays comparable but reads as invalid and empty.
class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : m_handle(handle) {}

    int handle() const { return m_handle; }
    bool IsValid() const;
    bool isLoaded() const;
    // The scene's name ("StartScene"); empty for an invalid handle.
    std::string name() const;
    // The file the scene came from, or empty for scenes built in code.
    std::string path() const;
    size_t rootCount() const;
    std::vector<SceneObject*> GetRootObjects() const;

    friend bool operator==(const Scene&, const Scene&) = default;

private:
    int m_handle = 0;
};

}  // namespace Engine
