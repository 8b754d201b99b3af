#pragma once

#include <cstdint>
#include <string>

namespace SDKBridge::Ads {

// What happened to an ad; the SDK channel's action numbers are the same.
enum class BridgeAdState : int32_t {
    Ready = 0,
    Shown = 1,
    Opened = 2,
    Clicked = 3,
    Closed = 4,
    Error = 5,
    Playended = 6,
    Rewarded = 7,
    Unknown = 8,
};

// The state's name ("Closed"), or its number as text for a value outside the list.
std::string BridgeAdStateName(BridgeAdState state);

}  // namespace SDKBridge::Ads
