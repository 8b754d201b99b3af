/*
 * Hands out instance ids from one process-wide counter and keeps the life flag through which a Ref
 * learns that its object is gone.
 */
#include "engine/scene/Object.hpp"

#include <stdexcept>

#include "engine/scene/Ref.hpp"

namespace Engine {

namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : m_instanceId(g_nextInstanceId++) {}

Object::~Object() {
    // Without a Life call there is no flag, as nothing watches this object.
    if (m_life) {
        m_life->alive = false;
    }
}

void ThrowEmptyRef() {
    throw std::logic_error(
        "dereferenced an empty Ref: the scene object or component is destroyed or was never set");
}

const std::shared_ptr<ObjectLife>& Object::Life() const {
    if (!m_life) {
        m_life = std::make_shared<ObjectLife>();
    }
    return m_life;
}

}  // namespace Engine
