#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetResolver.hpp"

namespace Engine {

// One file handed to a loader: its address, its path on disk and its bytes.
struct AssetSource {
    std::string address;
    std::string path;
    std::vector<uint8_t> bytes;
    // For loaders whose files refer to other assets (templates).
    AssetResolver* resolver = nullptr;
    std::string_view Text() const {
        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};  // NOLINT: bytes are text here
    }
    // The file name without folder and extension ("avatar" for ".../avatar.png").
    std::string Stem() const;
};

// Turns files into assets, by asset type and file extension. Each module registers
// the types it owns (the render module sprites and textures, the platform audio
// clips, this module templates and text), so this module needs none of them.
// A loader throws an exception when the file is broken; the caller logs it.
class AssetLoaders {
public:
    using Loader = std::function<std::shared_ptr<void>(const AssetSource&)>;

    template <class T>
    static void Register(std::initializer_list<std::string_view> extensions,
                         std::function<std::shared_ptr<T>(const AssetSource&)> load) {
        Add(typeid(T), extensions,
            [load = std::move(load)](const AssetSource& source) -> std::shared_ptr<void> {
                return load(source);
            });
    }
    static void Add(std::type_index type, std::initializer_list<std::string_view> extensions, Loader loader);

    // The loader of `type` for files with `extension` (".png"), or nullptr.
    static const Loader* Find(std::type_index type, std::string_view extension);
    // The type a file with this extension loads as when no type is asked for (the
    // first one registered for it).
    static std::optional<std::type_index> DefaultType(std::string_view extension);
    // The extensions `type` has loaders for, in registration order.
    static std::vector<std::string> ExtensionsFor(std::type_index type);
};

}  // namespace Engine
