#pragma once

#include <cstdint>
#include <string>

namespace SDKBridge::Ads {

// The kind of ad a report or a request is about. The SDK channel's type numbers are
// taken over unchanged, so its native ads (4) arrive as Offerwall.
enum class BridgeAdType : int32_t {
    Banner = 0,
    Interstitial = 1,
    RewardedVideo = 2,
    Native = 3,
    Offerwall = 4,
    Button = 5,
    Unknown = 6,
};

// The type's name ("RewardedVideo"), or its number as text for a value outside the list.
std::string BridgeAdTypeName(BridgeAdType type);

}  // namespace SDKBridge::Ads
