#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetResolver.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/SceneObject.hpp"

namespace Engine {

// Reads the object-tree files (templates and scenes, docs/asset-format.md) into
// detached trees, binding component fields through the ComponentRegistry. Every
// fault throws AssetFormatError naming `file` and the object path inside it.
class ObjectFileReader {
public:
    static std::unique_ptr<SceneObject> ReadTemplate(std::string_view text, const std::string& file,
                                                     AssetResolver& resolver);
    static SceneContent ReadScene(std::string_view text, const std::string& file, AssetResolver& resolver);
};

}  // namespace Engine
