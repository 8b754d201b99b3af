#pragma once

#include <mutex>
#include <optional>
#include <vector>

#include "game/Tavi/Sdk/AdUnit.hpp"
#include "game/Tavi/Sdk/CallBackSession.hpp"
#include "game/Tavi/Sdk/LockedQueue.hpp"

namespace Tavi::Sdk {

// Every configured ad unit, appended on the main thread and read by the native
// side's threads when they resolve a report.
class AdUnitList {
public:
    void Append(const std::vector<AdUnit>& units);
    std::vector<AdUnit> Snapshot() const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<AdUnit> m_units;
};

// The first SDK's static ad state: the configured units and the ad reports waiting for
// the main thread. Both live for the whole run.
struct AdsHelper {
    static inline AdUnitList ads;
    static inline LockedQueue<CallBackSession> callDelegate;
};

}  // namespace Tavi::Sdk
