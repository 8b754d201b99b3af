#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Where the assets live and how an address becomes a file. An address is a path
// relative to the asset root ("Assets/AddressablesAssets/Common/Prefab/UIToastPopup.prefab");
// a short address without the leading "Assets/" is taken relative to the
// addressable folder ("Common/Textures/avatar.png").
class AssetPaths {
public:
    static constexpr std::string_view kAddressablesFolder = "Assets/AddressablesAssets";
    static constexpr std::string_view kResourcesFolder = "Assets/Resources";
    static constexpr std::string_view kStreamingAssetsFolder = "Assets/StreamingAssets";
    static constexpr std::string_view kScenesFolder = "Assets/Scenes";
    static constexpr std::string_view kLabelsFile = "labels.json";

    // The folder holding "Assets/..." (the repository's assets/ by default, taken
    // relative to the working directory). Setting it also sets the platform's
    // streaming-assets path to match.
    static std::filesystem::path Root();
    static void SetRoot(const std::filesystem::path& root);
    // Further folders of the same shape, searched in order for a file the root lacks (the
    // tests' own templates and scenes live outside the shipped tree). Cleared by SetRoot.
    static void AddFallbackRoot(const std::filesystem::path& root);

    // "Common/Textures/a.png" -> "Assets/AddressablesAssets/Common/Textures/a.png";
    // addresses that start with "Assets/" are returned unchanged.
    static std::string FullAddress(std::string_view address);
    // The file of an address (under the first root that has it, else under Root()), or
    // nullopt when the address is unsafe: absolute, with "..", "." or empty segments, or
    // with a backslash (nothing may escape the root).
    static std::optional<std::filesystem::path> FileOf(std::string_view address);
    static bool IsSafeAddress(std::string_view address);

    static std::filesystem::path StreamingAssetsPath();
    // The extension of an address, lower case, with the dot (".png"); "" when none.
    static std::string ExtensionOf(std::string_view address);
};

}  // namespace Engine
