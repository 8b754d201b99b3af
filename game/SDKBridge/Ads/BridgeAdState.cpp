/*
 * Gives a state its text for the log, using the enum's number as an index, so kNames must keep the
 * enum's order.
 */
#include "game/SDKBridge/Ads/BridgeAdState.hpp"

#include <array>

namespace SDKBridge::Ads {

std::string BridgeAdStateName(BridgeAdState state) {
    static constexpr std::array<const char*, 9> kNames = {
        "Ready", "Shown", "Opened", "Clicked", "Closed", "Error", "Playended", "Rewarded", "Unknown",
    };
    // 4 gives "Closed"; 9 and -1 fail the range check and give "9" and "-1".
    const auto index = static_cast<int32_t>(state);
    if (index >= 0 && index < static_cast<int32_t>(kNames.size())) {
        return kNames[static_cast<size_t>(index)];
    }
    return std::to_string(index);
}

}  // namespace SDKBridge::Ads
