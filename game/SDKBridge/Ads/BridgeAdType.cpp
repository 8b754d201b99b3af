/*
 * Gives an ad type its text, using the enum's number as an index, so kNames must keep the enum's
 * order.
 */
#include "game/SDKBridge/Ads/BridgeAdType.hpp"

#include <array>

namespace SDKBridge::Ads {

std::string BridgeAdTypeName(BridgeAdType type) {
    static constexpr std::array<const char*, 7> kNames = {
        "Banner", "Interstitial", "RewardedVideo", "Native", "Offerwall", "Button", "Unknown",
    };
    // 2 gives "RewardedVideo"; 7 and -1 fail the range check and give "7" and "-1".
    const auto index = static_cast<int32_t>(type);
    if (index >= 0 && index < static_cast<int32_t>(kNames.size())) {
        return kNames[static_cast<size_t>(index)];
    }
    return std::to_string(index);
}

}  // namespace SDKBridge::Ads
