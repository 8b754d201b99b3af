#pragma once

#include <vector>

#include "engine/scene/SceneObject.hpp"

namespace Engine {

namespace detail {
// Every component of the loaded scenes (the keep-alive scene too) that `match`
// accepts, in scene order and depth first.
std::vector<Component*> FindComponentsInScenes(bool includeInactive, SceneObject::ComponentMatch match);
}  // namespace detail

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Component* c : detail::FindComponentsInScenes(
             includeInactive, [](const Component* x) { return dynamic_cast<const T*>(x) != nullptr; })) {
        out.push_back(dynamic_cast<T*>(c));
    }
    return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

}  // namespace Engine
