#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Tavi::Sdk {

// The first SDK's ad kinds, by the names its native side reports them with.
enum class AdType : int { rewarded = 0, inter = 1, banner = 2, offerwall = 3, native = 4, unknown = 5 };

// What happened to an ad, by the names of the native listener's methods.
enum class AdAction : int {
    ready = 0,
    shown = 1,
    opened = 2,
    clicked = 3,
    closed = 4,
    error = 5,
    playended = 6,
    rewarded = 7,
    unknown = 8
};

// The ad network a unit is served by.
enum class NetWorkSource : int {
    admob = 0,
    facebook = 1,
    applovin = 2,
    mopub = 3,
    pangle = 4,
    ironsource = 5,
    vungle = 6,
    adcolony = 7,
    tapjoy = 8,
    unknown = 9
};

// A game-progress step for the analytics tracker.
enum class ProgressState : int { start = 1, complete = 2, fail = 3 };

const char* ToString(AdType type);
const char* ToString(AdAction action);
const char* ToString(NetWorkSource source);

// The value whose name equals `name` ignoring case, or none.
std::optional<AdType> ParseAdType(std::string_view name);
std::optional<AdAction> ParseAdAction(std::string_view name);
std::optional<NetWorkSource> ParseNetWorkSource(std::string_view name);

// ASCII lower case (the native side's names are ASCII).
std::string ToLower(std::string_view text);

}  // namespace Tavi::Sdk
