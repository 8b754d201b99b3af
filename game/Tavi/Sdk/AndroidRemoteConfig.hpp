#pragma once

#include "engine/platform/JavaValue.hpp"
#include "game/Tavi/Sdk/IRemoteConfig.hpp"

namespace Tavi::Sdk {

// The remote configuration of the native SDK manager; "" (logged) when a call fails.
class AndroidRemoteConfig final : public IRemoteConfig {
public:
    explicit AndroidRemoteConfig(Engine::JavaObject sdkManager) : m_sdkManager(std::move(sdkManager)) {}

    bool IsRemoteConfigReady() override;
    std::string GetRemoteConfig(const std::string& key) override;

private:
    Engine::JavaObject m_sdkManager;
};

}  // namespace Tavi::Sdk
