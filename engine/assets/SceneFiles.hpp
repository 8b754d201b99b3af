#pragma once

#include <string>

#include "engine/scene/SceneManager.hpp"

namespace Engine {

// Scene files: assets/Assets/Scenes/NAME.scene, in the object-tree format. A scene is
// asked for by name ("GameScene") or by address; an address's extension is replaced
// by ".scene" (scene files have no other kind).
class SceneFiles {
public:
    // Makes SceneManager read scene files from the asset root. Done by AssetPaths::SetRoot
    // and by AddressLoader::LoadSceneAsync; safe to call again.
    static void Install();
    // The address a scene name or address stands for.
    static std::string AddressOf(const std::string& nameOrAddress);
    // Reads a scene file; throws with a message naming the file on any fault.
    static SceneContent Read(const std::string& nameOrAddress);
};

}  // namespace Engine
