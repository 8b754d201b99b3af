#include "engine/scene/SceneRegistry.hpp"

#include <algorithm>

#include "engine/scene/SceneObject.hpp"

namespace Engine {

SceneRegistry& SceneRegistry::Instance() {
    // Never destroyed: objects must not be torn down by static destructors at exit,
    // after the frame loop and the subsystems they talk to are gone.
    static SceneRegistry* registry = new SceneRegistry();
    return *registry;
}

SceneData* SceneRegistry::Find(int handle) {
    for (auto& s : m_scenes) {
        if (s->handle == handle) {
            return s.get();
        }
    }
    return nullptr;
}

SceneData& SceneRegistry::Add(std::string name, std::string path) {
    auto data = std::make_unique<SceneData>();
    data->handle = m_nextHandle++;
    data->name = std::move(name);
    data->path = std::move(path);
    SceneData& ref = *data;
    // The keep-alive scene stays last so that scene indices match load order.
    auto pos = std::find_if(m_scenes.begin(), m_scenes.end(),
                            [this](const auto& s) { return s->handle == m_dontDestroyHandle; });
    m_scenes.insert(pos, std::move(data));
    return ref;
}

void SceneRegistry::Remove(int handle) {
    std::erase_if(m_scenes, [handle](const auto& s) { return s->handle == handle; });
    if (m_activeHandle == handle) {
        m_activeHandle = 0;
        for (auto& s : m_scenes) {
            if (s->handle != m_dontDestroyHandle) {
                m_activeHandle = s->handle;
                break;
            }
        }
    }
    if (m_dontDestroyHandle == handle) {
        m_dontDestroyHandle = 0;
    }
}

SceneData& SceneRegistry::Active() {
    if (SceneData* s = Find(m_activeHandle)) {
        return *s;
    }
    SceneData& created = Add("Untitled", "");
    m_activeHandle = created.handle;
    return created;
}

SceneData& SceneRegistry::DontDestroyOnLoad() {
    if (SceneData* s = Find(m_dontDestroyHandle)) {
        return *s;
    }
    auto data = std::make_unique<SceneData>();
    data->handle = m_nextHandle++;
    data->name = kDontDestroyOnLoadName;
    m_dontDestroyHandle = data->handle;
    m_scenes.push_back(std::move(data));
    return *m_scenes.back();
}

}  // namespace Engine
