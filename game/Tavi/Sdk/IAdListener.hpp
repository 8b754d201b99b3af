#pragma once

#include <string>

#include "game/Tavi/Sdk/AdUnit.hpp"

namespace Tavi::Sdk {

// What the game hears about its ads, one call per report, on the main thread.
class IAdListener {
public:
    virtual ~IAdListener() = default;
    virtual void Ready(const AdUnit& unit) = 0;
    virtual void Shown(const AdUnit& unit) = 0;
    virtual void Opened(const AdUnit& unit) = 0;
    virtual void Clicked(const AdUnit& unit) = 0;
    virtual void Closed(const AdUnit& unit) = 0;
    virtual void Error(const AdUnit& unit, int errorCode, const std::string& errorMessage) = 0;
    virtual void Rewared(const AdUnit& unit) = 0;
    virtual void Playended(const AdUnit& unit) = 0;
};

}  // namespace Tavi::Sdk
