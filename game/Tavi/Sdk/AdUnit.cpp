/*
 * Builds the placeholder unit and the log text of a unit.
 */
#include "game/Tavi/Sdk/AdUnit.hpp"

namespace Tavi::Sdk {

AdUnit AdUnit::getUnKnownAdUnit() {
    AdUnit unit;
    unit.name = "unknown";
    unit.type = AdType::unknown;
    unit.unit_id = "unknown";
    unit.source = NetWorkSource::unknown;
    return unit;
}

std::string AdUnit::ToString() const {
    // Sdk:: is required: inside the class, plain ToString finds the member and hides the free
    // functions.
    return std::string("AdUnit{name=") + name + ", type=" + Sdk::ToString(type) + ", unit_id=" + unit_id +
           ", source=" + Sdk::ToString(source) + "}";
}

}  // namespace Tavi::Sdk
