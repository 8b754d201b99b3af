/*
 * Keeps one process-wide list of loaders keyed by asset type and lower-case extension, and answers
 * lookups by scanning it from the front. Registering and looking up both make sure first that the
 * built-in loaders are in, so registration order decides what replaces what and which type is the
 * default.
 */
#include "engine/assets/AssetLoaders.hpp"

#include <cctype>

#include "engine/assets/BuiltinLoaders.hpp"

namespace Engine {

namespace {
struct LoaderEntry {
    std::type_index type;
    std::string extension;
    AssetLoaders::Loader loader;
};
std::vector<LoaderEntry>& Entries() {
    static auto* entries = new std::vector<LoaderEntry>();  // outlives every asset
    return *entries;
}

// The loaders of this module go first, so that an app's own registration for the
// same type and extension replaces them.
void EnsureBuiltins() {
    static bool registered = false;
    if (!registered) {
        // Set before the call, because registering goes through Add, which comes back here;
        // setting it afterwards would recurse without end.
        registered = true;
        RegisterBuiltinLoaders();
    }
}
}  // namespace

std::string AssetSource::Stem() const {
    const size_t slash = address.rfind('/');
    std::string name = address.substr(slash == std::string::npos ? 0 : slash + 1);
    // Only the last dot counts: "a/b.tar.gz" gives "b.tar".
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

void AssetLoaders::Add(std::type_index type, std::initializer_list<std::string_view> extensions,
                       Loader loader) {
    EnsureBuiltins();
    auto& entries = Entries();
    for (std::string_view ext : extensions) {
        std::string key(ext);
        for (auto& c : key) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        bool replaced = false;
        for (auto& e : entries) {
            // A replaced entry keeps its place in the list, so DefaultType still gives the same
            // type for the extension.
            if (e.type == type && e.extension == key) {
                e.loader = loader;  // a later registration replaces the earlier one
                replaced = true;
            }
        }
        if (!replaced) {
            entries.push_back({type, std::move(key), loader});
        }
    }
}

const AssetLoaders::Loader* AssetLoaders::Find(std::type_index type, std::string_view extension) {
    EnsureBuiltins();
    for (const auto& e : Entries()) {
        // The extension is compared as is, so it must be lower case with its dot. The returned
        // pointer points into the list and is only good until an Add appends an entry.
        if (e.type == type && e.extension == extension) {
            return &e.loader;
        }
    }
    return nullptr;
}

std::optional<std::type_index> AssetLoaders::DefaultType(std::string_view extension) {
    EnsureBuiltins();
    for (const auto& e : Entries()) {
        if (e.extension == extension) {
            return e.type;
        }
    }
    return std::nullopt;
}

std::vector<std::string> AssetLoaders::ExtensionsFor(std::type_index type) {
    EnsureBuiltins();
    std::vector<std::string> out;
    for (const auto& e : Entries()) {
        if (e.type == type) {
            out.push_back(e.extension);
        }
    }
    return out;
}

}  // namespace Engine
