#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/AssetResolver.hpp"

namespace Engine {

// Reads one asset file by its full address and turns it into an asset of `type`
// through the registered loader. Returns nullptr, after logging why (a warning
// naming the address when it is missing, an error when it is unsafe or broken).
// Internal to the asset module.
std::shared_ptr<void> LoadAssetFile(const std::string& fullAddress, std::type_index type,
                                    AssetResolver& resolver);

// The same, but an asset of that address and type that is still in use anywhere is
// handed out again instead of being read twice.
std::shared_ptr<void> LoadSharedAssetFile(const std::string& fullAddress, std::type_index type,
                                          AssetResolver& resolver);

// A resolver for files whose references need no counting (scenes, built-in
// resources): it loads through LoadSharedAssetFile.
class SharedAssetResolver final : public AssetResolver {
public:
    std::shared_ptr<void> Resolve(const std::string& address, std::type_index type) override;
};

// The bytes of a file, or nullopt when it cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& file);

// The registered name of an asset type for messages.
std::string AssetTypeName(std::type_index type);

}  // namespace Engine
