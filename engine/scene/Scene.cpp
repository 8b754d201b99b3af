/*
 * Answers questions about a scene by looking its handle up in SceneRegistry on each call, so a
 * copied handle caches nothing. Once the entry is removed the lookup gives null, and the answers
 * fall back to false, an empty string, zero or an empty list.
 */
#include "engine/scene/Scene.hpp"

#include "engine/scene/SceneObject.hpp"
#include "engine/scene/SceneRegistry.hpp"

namespace Engine {

bool Scene::IsValid() const {
    return SceneRegistry::Instance().Find(m_handle) != nullptr;
}

// Can be false for a valid handle: UnloadNow clears the flag before it removes the entry.
bool Scene::isLoaded() const {
    const SceneData* data = SceneRegistry::Instance().Find(m_handle);
    return data && data->loaded;
}

std::string Scene::name() const {
    const SceneData* data = SceneRegistry::Instance().Find(m_handle);
    return data ? data->name : std::string();
}

std::string Scene::path() const {
    const SceneData* data = SceneRegistry::Instance().Find(m_handle);
    return data ? data->path : std::string();
}

size_t Scene::rootCount() const {
    const SceneData* data = SceneRegistry::Instance().Find(m_handle);
    return data ? data->roots.size() : 0;
}

std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> out;
    if (const SceneData* data = SceneRegistry::Instance().Find(m_handle)) {
        out.reserve(data->roots.size());
        for (const auto& root : data->roots) {
            out.push_back(root.get());
        }
    }
    return out;
}

}  // namespace Engine
