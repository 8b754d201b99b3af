#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/Tavi/Sdk/AdUnit.hpp"

namespace Tavi::Sdk {

// Keys of a network's extra settings.
enum class LocalExtrasNetworkKey : int { mopub_impression_track_url = 0, pangle_sdk_app_id = 1 };

struct LocalExtrasNetwork {
    LocalExtrasNetworkKey key = LocalExtrasNetworkKey::mopub_impression_track_url;
    std::string value;
};

// The ad network settings of the build and its configured units.
struct AdsNetWork {
    NetWorkSource source = NetWorkSource::unknown;
    std::string app_id;
    std::vector<AdUnit> units;
    std::vector<LocalExtrasNetwork> temporaryDic;
    std::map<std::string, std::string> localExtras;
};

// The first SDK's ad settings, a built-in resource per platform
// ("Tavi/Android/Ads": assets/Assets/Resources/Tavi/Android/Ads.asset, a JSON object of
// the fields below; enumerations by name or number; a field left out keeps its default).
// Not the game's ad timing settings.
struct AdsConfig {
    int app_id = 1;
    int ad_version = 1;
    AdsNetWork ads;

    // The resource path of a platform's settings: "Tavi/" + platform + "/Ads".
    static std::string ResourcePath(std::string_view platformName);
    // The platform name the settings are kept under: "Android" on every platform.
    static const char* PlatformName();
    // The settings of this build, or nullptr with an error in the log when the resource
    // is missing or broken. Read again on every call.
    static std::shared_ptr<AdsConfig> Load();
    // Reads the JSON text; throws std::runtime_error naming the faulty field (unknown
    // fields included, so that a misspelt key is noticed).
    static std::shared_ptr<AdsConfig> Parse(std::string_view text);
};

}  // namespace Tavi::Sdk
