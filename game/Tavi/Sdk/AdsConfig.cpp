/*
 * Loads the ad settings from a JSON resource into an AdsConfig. Load registers the asset loader
 * and asks the resource system for the file; the loader hands its text to Parse, which descends
 * through ReadNetwork and ReadUnit to the single fields. Each level first checks its object
 * against a list of accepted keys, then reads the fields that are present over the defaults. The
 * field path is passed down as a prefix, so that an error deep in the file names its exact place.
 */
#include "game/Tavi/Sdk/AdsConfig.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <stdexcept>

#include "engine/assets/AssetLoaders.hpp"
#include "engine/assets/Resources.hpp"
#include "engine/core/Log.hpp"
#include "engine/json/BoundedJson.hpp"

namespace Tavi::Sdk {
namespace {

using Json = nlohmann::json;

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error("field '" + where + "': " + what);
}

// `where` is the path of the object's fields: "" at the top, else ending in ".".
void RequireObject(const Json& json, const std::string& where, std::initializer_list<const char*> keys) {
    // This check has to come before the find calls of the readers, which expect an object.
    if (!json.is_object()) {
        // Drops the trailing dot of the prefix, so "ads." is reported as "ads".
        Fail(where.empty() ? "(top)" : where.substr(0, where.size() - 1), "expected an object");
    }
    for (const auto& [key, value] : json.items()) {
        // A new field must be added to the caller's key list as well as read, or files using it
        // are refused here.
        if (std::none_of(keys.begin(), keys.end(), [&key = key](const char* k) { return key == k; })) {
            Fail(where + key, "unknown field");
        }
    }
}

// Leaves out untouched when the key is absent. A key that is present must convert: null for a
// string or a bool is an error, not a request for the default.
template <class V>
void Read(const Json& json, const char* key, const std::string& where, V& out) {
    if (auto it = json.find(key); it != json.end()) {
        try {
            it->get_to(out);
        } catch (const Json::exception& e) {
            // Rethrown with the field path, which the JSON library's own message does not know.
            Fail(where + key, e.what());
        }
    }
}

// An enumeration value by name (ignoring case) or by number.
template <class E>
void ReadEnum(const Json& json, const char* key, const std::string& where, E& out,
              std::optional<E> (*parse)(std::string_view), int count) {
    // count is the number of enumerators, which must run from 0 without gaps for the cast below to
    // be valid. With AdType's 6, the number 5 gives unknown, and 6 fails with "from 0 to 5".
    auto it = json.find(key);
    if (it == json.end()) {
        return;
    }
    if (it->is_string()) {
        auto value = parse(it->get<std::string>());
        if (!value) {
            Fail(where + key, "no value named '" + it->get<std::string>() + "'");
        }
        out = *value;
    } else if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() < count) {
        out = static_cast<E>(it->get<int>());
    } else {
        Fail(where + key, "expected a name or a number from 0 to " + std::to_string(count - 1));
    }
}

// Unlike the ad type and source names, these keys are matched with their case as written.
std::optional<LocalExtrasAdUnitKey> ParseUnitKey(std::string_view name) {
    if (name == "facebook_native") {
        return LocalExtrasAdUnitKey::facebook_native;
    }
    if (name == "facebook_native_banner") {
        return LocalExtrasAdUnitKey::facebook_native_banner;
    }
    return std::nullopt;
}

std::optional<LocalExtrasNetworkKey> ParseNetworkKey(std::string_view name) {
    if (name == "mopub_impression_track_url") {
        return LocalExtrasNetworkKey::mopub_impression_track_url;
    }
    if (name == "pangle_sdk_app_id") {
        return LocalExtrasNetworkKey::pangle_sdk_app_id;
    }
    return std::nullopt;
}

// Reads the optional "temporaryDic" list of a unit or a network. File order and repeated keys are
// kept; a missing list gives an empty vector.
template <class Pair, class Key>
std::vector<Pair> ReadPairs(const Json& json, const std::string& where,
                            std::optional<Key> (*parse)(std::string_view)) {
    std::vector<Pair> pairs;
    auto it = json.find("temporaryDic");
    if (it == json.end()) {
        return pairs;
    }
    if (!it->is_array()) {
        Fail(where + "temporaryDic", "expected an array");
    }
    for (size_t i = 0; i < it->size(); ++i) {
        // For the second pair of the first unit, where is "ads.units[0]." and this becomes
        // "ads.units[0].temporaryDic[1].", so a bad value is reported as
        // "ads.units[0].temporaryDic[1].value".
        const std::string at = where + "temporaryDic[" + std::to_string(i) + "].";
        const Json& entry = (*it)[i];
        RequireObject(entry, at, {"key", "value"});
        Pair pair;
        // The 2 is the size of both key enumerations; a third key in either one needs its own
        // count here.
        ReadEnum(entry, "key", at, pair.key, parse, 2);
        Read(entry, "value", at, pair.value);
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

AdUnit ReadUnit(const Json& json, const std::string& where) {
    // A unit's localExtras is not an accepted key, so it stays empty after reading; only the
    // network's localExtras comes from the file.
    RequireObject(json, where, {"name", "type", "unit_id", "source", "serverCallBack", "temporaryDic"});
    AdUnit unit;
    Read(json, "name", where, unit.name);
    // The 6 here and the 10 for the source must grow with AdType and NetWorkSource, or the new
    // values can be given by name but not by number.
    ReadEnum(json, "type", where, unit.type, &ParseAdType, 6);
    Read(json, "unit_id", where, unit.unit_id);
    ReadEnum(json, "source", where, unit.source, &ParseNetWorkSource, 10);
    Read(json, "serverCallBack", where, unit.serverCallBack);
    unit.temporaryDic = ReadPairs<LocalExtrasAdUnit>(json, where, &ParseUnitKey);
    return unit;
}

AdsNetWork ReadNetwork(const Json& json) {
    const std::string where = "ads.";
    RequireObject(json, where, {"source", "app_id", "units", "temporaryDic", "localExtras"});
    AdsNetWork network;
    ReadEnum(json, "source", where, network.source, &ParseNetWorkSource, 10);
    Read(json, "app_id", where, network.app_id);
    if (auto it = json.find("units"); it != json.end()) {
        if (!it->is_array()) {
            Fail("ads.units", "expected an array");
        }
        for (size_t i = 0; i < it->size(); ++i) {
            network.units.push_back(ReadUnit((*it)[i], "ads.units[" + std::to_string(i) + "]."));
        }
    }
    network.temporaryDic = ReadPairs<LocalExtrasNetwork>(json, where, &ParseNetworkKey);
    Read(json, "localExtras", where, network.localExtras);
    return network;
}

void RegisterLoader() {
    // A function-local static runs its initializer once, even with several threads calling, so
    // repeated Load calls do not register the loader again.
    static const bool registered = [] {
        Engine::AssetLoaders::Register<AdsConfig>(
            {".asset"}, [](const Engine::AssetSource& source) { return AdsConfig::Parse(source.Text()); });
        return true;
    }();
    (void)registered;
}

}  // namespace

std::string AdsConfig::ResourcePath(std::string_view platformName) {
    return "Tavi/" + std::string(platformName) + "/Ads";
}

const char* AdsConfig::PlatformName() {
    return "Android";
}

std::shared_ptr<AdsConfig> AdsConfig::Parse(std::string_view text) {
    Json json;
    try {
        json = Engine::ParseJson<Json>(text, true);
    } catch (const Json::parse_error& e) {
        throw std::runtime_error(std::string("the settings are not JSON: ") + e.what());
    }
    // The empty prefix makes top-level errors read "app_id" rather than ".app_id".
    RequireObject(json, "", {"app_id", "ad_version", "ads"});
    auto config = std::make_shared<AdsConfig>();
    Read(json, "app_id", "", config->app_id);
    Read(json, "ad_version", "", config->ad_version);
    // Without "ads" the network keeps its defaults, so "{}" is a valid file with no units.
    if (auto it = json.find("ads"); it != json.end()) {
        config->ads = ReadNetwork(*it);
    }
    return config;
}

std::shared_ptr<AdsConfig> AdsConfig::Load() {
    // Must come before the resource is requested, since the loader is what turns the file into an
    // AdsConfig.
    RegisterLoader();
    const std::string path = ResourcePath(PlatformName());
    auto config = Engine::Resources::Load<AdsConfig>(path);
    if (!config) {
        Engine::Log::Error("[Tavi] the ad settings \"" + path +
                           "\" could not be loaded; no ad unit is configured");
    }
    return config;
}

}  // namespace Tavi::Sdk
