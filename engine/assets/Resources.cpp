/*
 * Finds the file behind a resource path and loads it as the requested type. The address is checked
 * before the disk is touched; then it is used as given if its extension has a loader for the type,
 * or else tried with that type's extensions in turn.
 */
#include "engine/assets/Resources.hpp"

#include <filesystem>

#include "engine/assets/AssetFiles.hpp"
#include "engine/assets/AssetLoaders.hpp"
#include "engine/assets/AssetPaths.hpp"
#include "engine/core/Log.hpp"

namespace Engine {

std::shared_ptr<void> Resources::Load(std::string_view path, std::type_index type) {
    const std::string base = std::string(AssetPaths::kResourcesFolder) + "/" + std::string(path);
    if (!AssetPaths::IsSafeAddress(base)) {
        Log::Error("Resources::Load('" + std::string(path) +
                   "') is refused: it must stay inside the asset root");
        return nullptr;
    }
    SharedAssetResolver resolver;
    // A path with its own extension is taken as it is.
    if (AssetLoaders::Find(type, AssetPaths::ExtensionOf(base))) {
        return LoadSharedAssetFile(base, type, resolver);
    }
    // The first extension with an existing file wins, so their order decides between files sharing
    // a base name.
    for (const std::string& extension : AssetLoaders::ExtensionsFor(type)) {
        const std::string address = base + extension;
        std::error_code ec;
        const auto file = AssetPaths::FileOf(address);
        // With `ec`, a file system error counts as no file instead of throwing.
        if (file && std::filesystem::is_regular_file(*file, ec)) {
            return LoadSharedAssetFile(address, type, resolver);
        }
    }
    Log::Warning("Resources::Load: nothing at '" + std::string(path) + "' readable as " +
                 AssetTypeName(type));
    return nullptr;
}

}  // namespace Engine
