#pragma once

#include "engine/scene/Behaviour.hpp"

namespace Movie {

// The boot scene's only component: on its first frame it loads the start scene.
class EmptyScene final : public Engine::Behaviour {
protected:
    void Start() override;
};

}  // namespace Movie
