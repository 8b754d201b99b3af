#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/Tavi/Sdk/AdEnums.hpp"

namespace Tavi::Sdk {

// Keys of a unit's extra settings.
enum class LocalExtrasAdUnitKey : int { facebook_native = 0, facebook_native_banner = 1 };

// One extra setting of a unit, as the configuration stores it (a list of pairs).
struct LocalExtrasAdUnit {
    LocalExtrasAdUnitKey key = LocalExtrasAdUnitKey::facebook_native;
    std::string value;

    bool operator==(const LocalExtrasAdUnit&) const = default;
};

// One configured ad unit: the placement name the game asks for, its kind, the
// network's unit id and source.
struct AdUnit {
    std::string name;
    AdType type = AdType::unknown;
    std::string unit_id;
    NetWorkSource source = NetWorkSource::unknown;
    bool serverCallBack = false;
    std::vector<LocalExtrasAdUnit> temporaryDic;
    std::map<std::string, std::string> localExtras;  // empty at creation

    // The unit that stands for "none configured": named "unknown", of every kind unknown.
    static AdUnit getUnKnownAdUnit();

    // "AdUnit{name=ad_int, type=inter, unit_id=..., source=admob}", for the log.
    std::string ToString() const;

    bool operator==(const AdUnit&) const = default;
};

}  // namespace Tavi::Sdk
