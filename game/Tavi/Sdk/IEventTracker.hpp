/*
 * Sets out event logging for three analytics services behind one interface, with no result given
 * back to the caller. SdkManager holds one implementation at a time, the do-nothing default until
 * the Android one replaces it.
 */
#pragma once

#include <string>

#include "game/Tavi/Sdk/AdEnums.hpp"

namespace Tavi::Sdk {

// The first SDK's event tracking; JSON parameters go as JSON text.
class IEventTracker {
public:
    virtual ~IEventTracker() = default;
    virtual bool IsEventTrackerReady() = 0;
    // The caller serialises the parameters first; NativeCrossLogOutput, for example, builds an
    // object with "log" and "track" and passes its dump.
    virtual void LogFireBaseEvent(const std::string& eventName, const std::string& jsonKeyValuePaires) = 0;
    virtual void LogAppsFlyerEvent(const std::string& eventName, const std::string& jsonKeyValuePaires) = 0;
    virtual void LogGameAnalyticEvent(const std::string& eventName, double value) = 0;
    virtual void LogGameAnalyticGameProgress(ProgressState state, const std::string& world,
                                             const std::string& stage, const std::string& level,
                                             int score) = 0;
    virtual void SetGameAnalyticCustomDimension(int i, const std::string& dimension) = 0;
};

}  // namespace Tavi::Sdk
