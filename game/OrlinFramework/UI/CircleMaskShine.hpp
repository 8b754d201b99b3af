#pragma once

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"

namespace Engine {
class RawImage;
}

namespace Movie {

// Drives the shine of a raw image from `anitime`, which the object's animation moves.
// Each instance animates its own copy of the image's material; an image that has no
// material of its own gets the shine shader ("UI/CircleMaskShine").
class CircleMaskShine : public Engine::Behaviour {
public:
    float anitime = 0;
    Engine::Ref<Engine::RawImage> shineImage;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Movie
