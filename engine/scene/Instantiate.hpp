#pragma once

#include <memory>

#include "engine/scene/SceneObject.hpp"

namespace Engine {

// Deep copy of an object tree: objects (name, tag, layer, active flag, transform),
// components and their registered fields (components of unregistered types are
// copied with their default field values). References that point into the copied
// tree are re-pointed to the copy; references to anything outside are kept. The copy
// goes under `parent` (nullptr: a root of the active scene) with the original's
// local placement, or its world placement when `worldPositionStays`; Awake and
// OnEnable run once the whole copy is in place.
SceneObject* Instantiate(const SceneObject* original, Transform* parent = nullptr,
                         bool worldPositionStays = false);

// The copy, still detached (for asset readers and tools that attach it later).
std::unique_ptr<SceneObject> CloneDetached(const SceneObject* original);

// Copies the object of a component and returns the copy's matching component.
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr, bool worldPositionStays = false) {
    if (!original) {
        return nullptr;
    }
    const SceneObject* source = original->sceneObject();
    size_t index = 0;
    while (index < source->componentCount() && source->GetComponentAt(index) != original) {
        ++index;
    }
    SceneObject* copy = Instantiate(source, parent, worldPositionStays);
    return copy ? dynamic_cast<T*>(copy->GetComponentAt(index)) : nullptr;
}

}  // namespace Engine
