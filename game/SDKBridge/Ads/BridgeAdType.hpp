#pragma once

#include <cstdint>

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

}  // namespace SDKBridge::Ads
