/*
 * Maps asset addresses to files under a main root and an ordered list of fallback roots, both held
 * in function-local statics. A lookup first completes a short address, then checks its path
 * segments, and only then joins it to a root and looks at the disk. SetRoot starts afresh, so
 * fallback roots have to be added after it.
 */
#include "engine/assets/AssetPaths.hpp"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

#include "engine/assets/SceneFiles.hpp"
#include "engine/platform/Application.hpp"

namespace Engine {

namespace {
std::filesystem::path& RootStorage() {
    static std::filesystem::path root = "assets";
    return root;
}
std::vector<std::filesystem::path>& FallbackRoots() {
    static std::vector<std::filesystem::path> roots;
    return roots;
}
}  // namespace

std::filesystem::path AssetPaths::Root() {
    return RootStorage();
}

void AssetPaths::SetRoot(const std::filesystem::path& root) {
    RootStorage() = root;
    FallbackRoots().clear();
    Application::SetAssetRoot(root.string());
    SceneFiles::Install();
}

void AssetPaths::AddFallbackRoot(const std::filesystem::path& root) {
    FallbackRoots().push_back(root);
}

std::string AssetPaths::FullAddress(std::string_view address) {
    if (address.starts_with("Assets/")) {
        return std::string(address);
    }
    std::string full(kAddressablesFolder);
    full += '/';
    full += address;
    return full;
}

bool AssetPaths::IsSafeAddress(std::string_view address) {
    if (address.empty() || address.front() == '/' || address.find('\\') != std::string_view::npos ||
        address.find('\0') != std::string_view::npos) {
        return false;
    }
    size_t start = 0;
    // The bound is inclusive so that a trailing slash is seen as an empty last segment: for "a/"
    // the second round starts at 2, equal to the size, and the address is refused.
    while (start <= address.size()) {
        const size_t end = std::min(address.find('/', start), address.size());
        const std::string_view segment = address.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> AssetPaths::FileOf(std::string_view address) {
    const std::string full = FullAddress(address);
    // Checked after completion, so an empty address becomes "Assets/AddressablesAssets/" and fails
    // on its trailing slash.
    if (!IsSafeAddress(full)) {
        return std::nullopt;
    }
    std::filesystem::path file = Root() / full;
    std::error_code ec;
    if (!FallbackRoots().empty() && !std::filesystem::exists(file, ec)) {
        for (const std::filesystem::path& root : FallbackRoots()) {
            if (std::filesystem::exists(root / full, ec)) {
                return root / full;
            }
        }
    }
    // A file found nowhere still gets its path under the main root; callers must check that it
    // exists.
    return file;
}

std::filesystem::path AssetPaths::StreamingAssetsPath() {
    return Root() / kStreamingAssetsFolder;
}

std::string AssetPaths::ExtensionOf(std::string_view address) {
    const size_t slash = address.rfind('/');
    const size_t dot = address.rfind('.');
    // A dot before the last slash belongs to a folder, so "v1.2/readme" has no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return {};
    }
    std::string ext(address.substr(dot));
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

}  // namespace Engine
