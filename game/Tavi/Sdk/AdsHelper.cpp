/*
 * Guards the shared list of ad units with one mutex.
 */
#include "game/Tavi/Sdk/AdsHelper.hpp"

namespace Tavi::Sdk {

void AdUnitList::Append(const std::vector<AdUnit>& units) {
    std::lock_guard lock(m_mutex);
    // Adds to what is there; repeated units are kept.
    m_units.insert(m_units.end(), units.begin(), units.end());
}

std::vector<AdUnit> AdUnitList::Snapshot() const {
    std::lock_guard lock(m_mutex);
    // The copy is made before the lock is released.
    return m_units;
}

void AdUnitList::Clear() {
    std::lock_guard lock(m_mutex);
    m_units.clear();
}

}  // namespace Tavi::Sdk
