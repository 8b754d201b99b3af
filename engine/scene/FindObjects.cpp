/*
 * Gathers the components that `match` accepts from the roots of loaded scenes into one list of
 * non-owning pointers, which dangle once their component is freed.
 */
#include "engine/scene/FindObjects.hpp"

#include "engine/scene/SceneRegistry.hpp"

namespace Engine::detail {

std::vector<Component*> FindComponentsInScenes(bool includeInactive, SceneObject::ComponentMatch match) {
    std::vector<Component*> out;
    for (const auto& scene : SceneRegistry::Instance().scenes()) {
        if (!scene->loaded) {
            continue;
        }
        for (const auto& root : scene->roots) {
            for (Component* c : root->GetComponentsInChildren<Component>(includeInactive)) {
                if (match(c)) {
                    out.push_back(c);
                }
            }
        }
    }
    // Empty when nothing matches; FindObjectOfType turns that into nullptr.
    return out;
}

}  // namespace Engine::detail
