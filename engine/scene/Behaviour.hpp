#pragma once

#include "engine/scene/Component.hpp"

namespace Engine {

// A component that can be switched off: a disabled behaviour gets no OnEnable,
// Start, Update or LateUpdate (Awake still runs when its object becomes active).
class Behaviour : public Component {
public:
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);

protected:
    bool EnabledSelf() const final { return m_enabled; }

private:
    bool m_enabled = true;
};

}  // namespace Engine
