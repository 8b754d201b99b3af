#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "game/SDKBridge/Ads/AdsStateMessage.hpp"
#include "game/SDKBridge/Ads/BridgeAdType.hpp"

namespace SDKBridge::Ads {

using AdMessageCallback = std::function<void(const AdsStateMessage&)>;

// One registration for ad state reports. The empty placement together with Unknown
// asks for every report.
struct AdMessageListenner {
    AdMessageListenner(BridgeAdType adType_, std::string placement_, AdMessageCallback onAdMessage_)
        : adType(adType_), placement(std::move(placement_)), onAdMessage(std::move(onAdMessage_)) {}

    const BridgeAdType adType;
    const std::string placement;
    // May be empty: the registration then only takes up its place.
    const AdMessageCallback onAdMessage;
};

// What RegesterAdState hands back and UnRegisterAdState takes: the registration itself,
// told apart from others by identity. Empty means "no registration".
using AdListennerToken = std::shared_ptr<const AdMessageListenner>;

}  // namespace SDKBridge::Ads
