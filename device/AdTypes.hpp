#pragma once

#include <string>

namespace DeviceHost {

// The kinds of ad the simulated SDKs serve.
enum class AdKind { Banner, Interstitial, RewardedVideo, Native, Float, Button, OfferWall };

// What happened to an ad; the numbers are the channel's action numbers.
enum class AdAction {
    Ready = 0,
    Shown = 1,
    Opened = 2,
    Clicked = 3,
    Closed = 4,
    Error = 5,
    Playended = 6,
    Rewarded = 7
};

// A rectangle in screen pixels, as the game sends it (left, right, top, bottom).
struct AdRect {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    bool operator==(const AdRect&) const = default;
};

// One report of an ad unit, before a front end (channel or first SDK) words it.
struct AdEvent {
    AdAction action = AdAction::Ready;
    AdKind kind = AdKind::Banner;
    std::string placement;
    std::string id;
    int errorCode = 0;
    std::string errorMessage;
};

// Error codes of the simulated SDK besides the profile's no-fill code.
inline constexpr int kAdNotReadyCode = 10;
inline constexpr int kAdBusyCode = 11;

const char* AdKindName(AdKind kind);
const char* AdActionName(AdAction action);

}  // namespace DeviceHost
