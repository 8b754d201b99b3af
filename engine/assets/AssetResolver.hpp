#pragma once

#include <memory>
#include <string>
#include <typeindex>

namespace Engine {

// Loads the assets a file refers to while the file is being read (a template's
// sprites, another template). Implemented by the addressable loader (counted
// references) and by the built-in resources (cached while in use).
class AssetResolver {
public:
    virtual ~AssetResolver() = default;
    // The asset at `address` as `type`, or nullptr (after logging a warning naming the
    // address) when it is missing or cannot be read as that type.
    virtual std::shared_ptr<void> Resolve(const std::string& address, std::type_index type) = 0;
};

}  // namespace Engine
