#pragma once

#include <cstdint>

namespace Ostra {

// What happened to an ad, as the channel numbers it (equal to the ad bridge's states).
enum class AdAction : int32_t {
    READY = 0,
    SHOWN = 1,
    OPENED = 2,
    CLICKED = 3,
    CLOSED = 4,
    ERROR = 5,
    PLAYENDED = 6,
    REWARDED = 7,
    UNKNOWN = 8,
};

// The kind of ad, as the channel numbers it.
enum class AdType : int32_t {
    BANNER = 0,
    INTERSTITIAL = 1,
    REWARDVIDEO = 2,
    SPLASH = 3,
    NATIVE = 4,
    FLOAT = 5,
    UNKNOWN = 6,
};

class AdTypeUtil {
public:
    // The type numbered n, or UNKNOWN for a number outside 0..5 (negative ones too).
    static AdType GetAdType(int32_t n) {
        return n >= 0 && n <= static_cast<int32_t>(AdType::FLOAT) ? static_cast<AdType>(n) : AdType::UNKNOWN;
    }
};

}  // namespace Ostra
