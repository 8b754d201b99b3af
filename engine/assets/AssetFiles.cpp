/*
 * Turns a full asset address into a live object: the address is mapped to a file, a loader is
 * chosen by type and extension, and the file's bytes go to that loader. Expected failures end as a
 * log line and a null pointer rather than an exception. A process-wide cache of weak pointers sits
 * in front of this path and hands out objects still in use without keeping them alive itself. The
 * resolver passed along lets a loader fetch the assets its file refers to, which can lead back
 * into the same cache while the outer load is still running.
 */
#include "engine/assets/AssetFiles.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <tuple>

#include "engine/assets/AssetLoaders.hpp"
#include "engine/assets/AssetPaths.hpp"
#include "engine/core/Log.hpp"

namespace Engine {

std::string AssetTypeName(std::type_index type) {
    int status = 0;
    // The demangler returns a malloc'ed buffer, or null on failure; then the raw type name is
    // used, and freeing null does nothing.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);  // NOLINT: allocated by the demangler
    return name;
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // The size is only used once both checks pass, because file_size returns a huge value on
    // error. An empty file passes and gives an empty vector.
    if (!in || ec) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));  // NOLINT: byte buffer
    if (in.gcount() != static_cast<std::streamsize>(bytes.size())) {
        return std::nullopt;
    }
    return bytes;
}

std::shared_ptr<void> LoadAssetFile(const std::string& fullAddress, std::type_index type,
                                    AssetResolver& resolver) {
    const auto file = AssetPaths::FileOf(fullAddress);
    if (!file) {
        Log::Error("Asset address '" + fullAddress + "' is refused: it must stay inside the asset root");
        return nullptr;
    }
    const std::string extension = AssetPaths::ExtensionOf(fullAddress);
    const AssetLoaders::Loader* loader = AssetLoaders::Find(type, extension);
    if (!loader) {
        Log::Warning("No loader reads '" + fullAddress + "' as " + AssetTypeName(type));
        return nullptr;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*file, ec)) {
        Log::Warning("No asset at address '" + fullAddress + "'");
        return nullptr;
    }
    AssetSource source;
    source.address = fullAddress;
    source.path = file->string();
    source.resolver = &resolver;
    auto bytes = ReadFileBytes(*file);
    if (!bytes) {
        Log::Error("Asset '" + fullAddress + "' could not be read");
        return nullptr;
    }
    source.bytes = std::move(*bytes);
    try {
        std::shared_ptr<void> asset = (*loader)(source);
        if (!asset) {
            Log::Error("Asset '" + fullAddress + "' could not be read as " + AssetTypeName(type));
        }
        return asset;
    } catch (const std::exception& e) {
        Log::Error(std::string("Asset '") + fullAddress + "' is broken: " + e.what());
        return nullptr;
    }
}

namespace {
struct SharedKey {
    std::string address;
    std::type_index type;
    bool operator<(const SharedKey& o) const { return std::tie(address, type) < std::tie(o.address, o.type); }
};
std::map<SharedKey, std::weak_ptr<void>>& SharedCache() {
    // Allocated once and not freed, so the map stays usable during static destruction.
    static auto* cache = new std::map<SharedKey, std::weak_ptr<void>>();
    return *cache;
}
}  // namespace

std::shared_ptr<void> LoadSharedAssetFile(const std::string& fullAddress, std::type_index type,
                                          AssetResolver& resolver) {
    auto& cache = SharedCache();
    const SharedKey key{fullAddress, type};
    if (auto it = cache.find(key); it != cache.end()) {
        if (auto alive = it->second.lock()) {
            return alive;
        }
        // The dead entry goes before the load, since nested loads may change the map and `it` must
        // not be used after them.
        cache.erase(it);
    }
    std::shared_ptr<void> asset = LoadAssetFile(fullAddress, type, resolver);
    if (asset) {
        // Drop entries of assets that are gone, so the cache does not grow without end.
        std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
        // Only successes are stored, so a failed address is tried again on the next call.
        cache[key] = asset;
    }
    return asset;
}

std::shared_ptr<void> SharedAssetResolver::Resolve(const std::string& address, std::type_index type) {
    return LoadSharedAssetFile(AssetPaths::FullAddress(address), type, *this);
}

}  // namespace Engine
