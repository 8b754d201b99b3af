#pragma once

#include <string>

namespace Tavi::Sdk {

// The first SDK's remote configuration.
class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    virtual bool IsRemoteConfigReady() = 0;
    virtual std::string GetRemoteConfig(const std::string& key) = 0;
};

}  // namespace Tavi::Sdk
