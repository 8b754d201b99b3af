/*
 * Sends events to the statistics controller of the running SDK channel, giving the argument the
 * shape each route takes. The All route sends JSON text, the AF and UM routes can send a map built
 * by ObjToDic, and the GA route sends a float. Each sending route first asks Stats for the
 * controller and does nothing more when it gets null.
 */
#include "game/SDKBridge/Event/OstraEventSDKBridge.hpp"

#include <nlohmann/json.hpp>

#include <set>

#include "engine/core/Log.hpp"
#include "game/Ostra/OstraSDK.hpp"
#include "game/Ostra/StatsController.hpp"

namespace SDKBridge::Event {
namespace {

// ObjToDic's result is passed to the controller without conversion, so a change to either map type
// stops the build here.
static_assert(std::is_same_v<EventMap, Ostra::StatsController::FieldDict>,
              "an event map goes to the statistics controller as it is");

using Json = nlohmann::ordered_json;

}  // namespace

EventMap OstraEventSDKBridge::ObjToDic(const EventArg& obj) {
    if (const EventMap* map = obj.As<EventMap>()) {
        return *map;
    }
    EventMap dict;
    const std::string text = obj.ToJson();
    // An absent argument gives empty text, which the parser would reject by throwing. A record's
    // text must be valid JSON for the same reason.
    if (text.empty()) {
        return dict;
    }
    // The parser keeps the last of two equal keys; the map keeps the first, so later
    // copies of a key are dropped while parsing.
    std::set<std::string> seen;
    const Json parsed = Json::parse(text, [&seen](int depth, Json::parse_event_t event, Json& parsedValue) {
        // Depth 1 means the keys of the outermost object; returning false drops that key with its
        // value. So {"a":1,"a":2} gives a = 1, while repeated keys in nested objects are left to
        // the parser.
        if (depth == 1 && event == Json::parse_event_t::key) {
            return seen.insert(parsedValue.get<std::string>()).second;
        }
        return true;
    });
    // A number or a label parses to a bare value, such as 3 or "win", and so ends here with an
    // empty map.
    if (!parsed.is_object()) {
        return dict;
    }
    for (const auto& [key, value] : parsed.items()) {
        // Every value ends up as a string, in the order written: {"n":5,"s":"x","o":[1,2]} gives
        // "5", "x" and "[1,2]". Strings skip dump because it would add quotes.
        dict.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
    }
    return dict;
}

const Ostra::StatsController* OstraEventSDKBridge::Stats(const std::string& key) {
    const Ostra::OstraSDK* sdk = Ostra::OstraSDK::INSTANCE.Get();
    if (sdk == nullptr || !sdk->stats) {
        Engine::Log::Warning("event " + key + " dropped: the SDK channel is not up");
        return nullptr;
    }
    // The channel keeps ownership, so callers use the pointer within one call and do not store it.
    return sdk->stats.get();
}

void OstraEventSDKBridge::LogAllPlatformEvent(const std::string& key, const EventArg& obj) {
    if (const Ostra::StatsController* stats = Stats(key)) {
        stats->LogEvent(key, obj.ToJson());
    }
}

void OstraEventSDKBridge::LogAFEvent(const std::string& key, const EventArg& obj) {
    if (const Ostra::StatsController* stats = Stats(key)) {
        // Only a missing argument takes the key-only form; a number or label goes on with an empty
        // map.
        if (obj.IsAbsent()) {
            stats->LogAFEvent(key);
        } else {
            stats->LogAFEvent(key, ObjToDic(obj));
        }
    }
}

void OstraEventSDKBridge::LogGAEvent(const std::string& key, const EventArg& obj) {
    if (const Ostra::StatsController* stats = Stats(key)) {
        // As matches the held type exactly, so 3.0f sends its value, while the int 3 or the double
        // 3.0 sends the key alone.
        if (const float* value = obj.As<float>()) {
            stats->LogGADesignEvent(key, *value);
        } else {
            stats->LogGADesignEvent(key);
        }
    }
}

void OstraEventSDKBridge::LogFBEvent(const std::string& /*key*/, const EventArg& /*obj*/) {}

void OstraEventSDKBridge::LogUMEvent(const std::string& key, const EventArg& obj) {
    if (const Ostra::StatsController* stats = Stats(key)) {
        if (obj.IsAbsent()) {
            stats->LogUMEvent(key);
        } else if (const std::string* label = obj.As<std::string>()) {
            stats->LogUMEvent(key, *label);
        } else {
            stats->LogUMEvent(key, ObjToDic(obj));
        }
    }
}

}  // namespace SDKBridge::Event
