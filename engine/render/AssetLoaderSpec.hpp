#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

namespace Engine {

// How a module turns files into its asset types, described without the asset system
// (which sits above the rendering and UI modules): whoever owns the asset loader
// registers each spec for each of its extensions.
struct AssetLoaderSpec {
    // Another asset a file refers to (a material's textures), or nullptr.
    using Resolve = std::function<std::shared_ptr<void>(const std::string& address, std::type_index type)>;
    using Load = std::function<std::shared_ptr<void>(std::span<const uint8_t> bytes,
                                                     const std::string& address, const Resolve&)>;

    std::type_index type;
    std::vector<std::string> extensions;  // ".png"
    Load load;                            // throws with the address and the reason when the file is broken
};

// The rendering module's files: pictures (.png, .jpg, .jpeg) as Texture2D, as Texture
// and as Sprite (the whole picture, pivot in the middle, 100 pixels per unit), and
// materials (.mat, JSON, see docs/rendering.md).
std::vector<AssetLoaderSpec> RenderAssetLoaders();

}  // namespace Engine
