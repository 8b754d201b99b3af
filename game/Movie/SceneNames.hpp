#pragma once

namespace Movie {

// The game's scenes, loaded by name from assets/Assets/Scenes/<name>.scene.
struct SceneNames {
    // The optional empty boot scene: its only component loads the start scene.
    static constexpr const char* Boot = "BootScene";
    // The entry component and the loading page; re-login loads it again.
    static constexpr const char* Start = "StartScene";
    // The main game.
    static constexpr const char* Game = "GameScene";
};

}  // namespace Movie
