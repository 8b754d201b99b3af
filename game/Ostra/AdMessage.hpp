/*
 * Holds one ad report as plain values, with the raw type number turned into an AdType on
 * construction.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "game/Ostra/AdTypes.hpp"

namespace Ostra {

// One ad report of the native side, after parsing.
struct AdMessage {
    AdMessage(AdAction action_, int32_t adType, std::string placement, std::string id_, int32_t errorCode_,
              std::string errorMessage_)
        : adPlacement(std::move(placement)),
          id(std::move(id_)),
          action(action_),
          type(AdTypeUtil::GetAdType(adType)),
          errorCode(errorCode_),
          errorMessage(std::move(errorMessage_)) {}

    std::string adPlacement;
    std::string id;
    AdAction action;
    // UNKNOWN when the number passed in lies outside 0 to 5.
    AdType type;
    // AdsController passes zero and an empty message for reports other than errors.
    int32_t errorCode;
    std::string errorMessage;
};

}  // namespace Ostra
