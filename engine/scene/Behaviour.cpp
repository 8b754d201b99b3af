/*
 * Passes real changes of the enabled flag on to RefreshState.
 */
#include "engine/scene/Behaviour.hpp"

namespace Engine {

void Behaviour::SetEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    m_enabled = enabled;
    RefreshState();
}

}  // namespace Engine
