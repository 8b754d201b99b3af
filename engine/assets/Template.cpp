/*
 * Takes ownership of a detached object tree and copies it on request.
 */
#include "engine/assets/Template.hpp"

#include "engine/scene/Instantiate.hpp"

namespace Engine {

Template::Template(std::string address, std::unique_ptr<SceneObject> root)
    : m_address(std::move(address)), m_root(std::move(root)) {}

Template::~Template() = default;

SceneObject* Template::Instantiate(Transform* parent, bool worldPositionStays) const {
    // The qualified name is needed because the member hides the free function.
    return Engine::Instantiate(m_root.get(), parent, worldPositionStays);
}

}  // namespace Engine
