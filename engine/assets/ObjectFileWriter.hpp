#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.hpp"

namespace Engine {

// Writes object trees in the file format the reader takes (for tools, tests and
// dumps of a live tree). Components must be of registered types; an asset field is
// written as the address `addressOf` gives for it (AddressLoader::AddressOf by
// default). Faults throw AssetFormatError naming the object path.
class ObjectFileWriter {
public:
    using AddressLookup = std::function<std::string(const void* asset)>;

    static std::string WriteTemplate(const SceneObject* root, AddressLookup addressOf = {});
    static std::string WriteScene(const std::vector<SceneObject*>& roots, AddressLookup addressOf = {});
};

}  // namespace Engine
