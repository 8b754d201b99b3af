/*
 * Passes analytics events on to the SDK bridge, and drops them with a warning once the bridge no
 * longer exists, so callers need no check of their own.
 */
#include "game/Movie/Util/EventAnalysisUtil.hpp"

#include "engine/core/Log.hpp"
#include "game/SDKBridge/Bridge.hpp"

namespace Movie::Util {

void EventAnalysisUtil::TraceVEvent(const std::string& key, SDKBridge::Event::EventPlatform eventPlatform) {
    // An empty argument stands for "no parameters", which keeps the bridge check in one overload.
    TraceVEvent(key, SDKBridge::Event::EventArg(), eventPlatform);
}

void EventAnalysisUtil::TraceVEvent(const std::string& key, const SDKBridge::Event::EventArg& obj,
                                    SDKBridge::Event::EventPlatform eventPlatform) {
    SDKBridge::Bridge* bridge = SDKBridge::Bridge::Instance();
    if (bridge == nullptr) {
        // Only after the bridge's object was destroyed at the end of the run.
        Engine::Log::Warning("event " + key + " dropped: the SDK bridge is gone");
        return;
    }
    bridge->LogEvent(key, obj, eventPlatform);
}

}  // namespace Movie::Util
