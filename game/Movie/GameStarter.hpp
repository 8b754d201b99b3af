#pragma once

#include "engine/scene/Behaviour.hpp"

namespace Movie {

// The entry component of the start scene. When it comes to life, in this order: the
// game modules get their game-start hook, the page manager comes up, the frame rate is
// set to 60, and the blocking overlay is hooked to the transport's request events. On
// its first frame it brings up the SDK bridge and the ad helper, so that both exist
// before the main scene loads. It runs again on every re-login (a reload of the start
// scene); what it brings up is kept, never made twice.
class GameStarter final : public Engine::Behaviour {
protected:
    void Awake() override;
    void Start() override;

private:
    static void StartModuels();
    static void InitBlock();
};

}  // namespace Movie
