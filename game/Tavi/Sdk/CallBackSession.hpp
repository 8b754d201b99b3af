#pragma once

#include <optional>
#include <string>

#include "game/Tavi/Sdk/AdUnit.hpp"

namespace Tavi::Sdk {

// One ad report of the native side, with the configured unit it is about (none when
// no unit matches the reported type and placement; consumers skip such sessions).
class CallBackSession {
public:
    AdAction action = AdAction::unknown;
    std::optional<AdUnit> unit;
    int errorCode = -1;
    std::string errorMessage;

    // Both resolve the unit with parseAdPlacementName and throw what it throws.
    CallBackSession(AdAction adAction, const std::string& adType, const std::string& adPlacement,
                    int code = -1, std::string message = "");
    // The action by name, ignoring case; a name that is no action is logged and taken as unknown.
    CallBackSession(const std::string& actionName, const std::string& adType, const std::string& adPlacement,
                    int code = -1, std::string message = "");

    // The configured unit a report means: for the placement "unknown" the first unit of
    // the reported type (a type name that is no AdType is logged and taken as unknown),
    // otherwise the first unit of that name; both ignoring case. Throws
    // std::invalid_argument "adType can't be null or empty" for an empty or blank type.
    static std::optional<AdUnit> parseAdPlacementName(const std::string& adType,
                                                      const std::string& adPlacement);
    static AdAction parseAdAction(const std::string& actionName);
};

}  // namespace Tavi::Sdk
