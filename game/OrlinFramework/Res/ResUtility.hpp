#pragma once

#include <string>
#include <string_view>

namespace OrlinFramework::Res {

// Turns the game's short asset paths ("Common/Prefab/UIToastPopup") into the full
// addresses of the addressable asset system, under the root folder the project settings
// name (Assets/AddressablesAssets by default).
class ResUtility {
public:
    // root/path; the path carries its own extension.
    static std::string GetAddressAssetPath(std::string_view path);
    // root/path.prefab
    static std::string GetAddressPrefabPath(std::string_view path);
    // root/path.spriteatlas
    static std::string GetAddressAtlasPath(std::string_view path);
    // root/path.unity; the scene loader reads the scene file of that address.
    static std::string GetAddressScenePath(std::string_view path);
    // The persistent data directory + "/" + the network cache folder.
    static std::string GetNetCacheRootPath();
};

}  // namespace OrlinFramework::Res
