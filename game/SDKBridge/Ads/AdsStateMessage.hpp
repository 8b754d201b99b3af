#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "game/SDKBridge/Ads/BridgeAdState.hpp"
#include "game/SDKBridge/Ads/BridgeAdType.hpp"

namespace SDKBridge::Ads {

// One ad state report as listeners receive it; built once, never changed.
struct AdsStateMessage {
    AdsStateMessage(BridgeAdType adType_, BridgeAdState adState_, std::string placement_, int32_t errorCode_,
                    std::string errorMessage_)
        : adType(adType_),
          adState(adState_),
          placement(std::move(placement_)),
          errorCode(errorCode_),
          errorMessage(std::move(errorMessage_)) {}

    const BridgeAdType adType;
    const BridgeAdState adState;
    // The placement the SDK reported.
    const std::string placement;
    // 0 and empty unless the SDK reported an error.
    const int32_t errorCode;
    const std::string errorMessage;
};

}  // namespace SDKBridge::Ads
