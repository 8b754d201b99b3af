#pragma once

#include "engine/platform/JavaValue.hpp"
#include "game/Tavi/Sdk/IEventTracker.hpp"

namespace Tavi::Sdk {

// The event tracking of the native SDK manager. Safe from any thread (the log capture
// reports errors from wherever they happen); a failing native call is logged.
class AndroidEventTracker final : public IEventTracker {
public:
    explicit AndroidEventTracker(Engine::JavaObject sdkManager) : m_sdkManager(std::move(sdkManager)) {}

    bool IsEventTrackerReady() override;
    void LogFireBaseEvent(const std::string& eventName, const std::string& jsonKeyValuePaires) override;
    void LogAppsFlyerEvent(const std::string& eventName, const std::string& jsonKeyValuePaires) override;
    void LogGameAnalyticEvent(const std::string& eventName, double value) override;
    void LogGameAnalyticGameProgress(ProgressState state, const std::string& world, const std::string& stage,
                                     const std::string& level, int score) override;
    void SetGameAnalyticCustomDimension(int i, const std::string& dimension) override;

private:
    Engine::JavaObject m_sdkManager;
};

}  // namespace Tavi::Sdk
