/*
 * Writes events to the log; an int argument 3 under key "start" gives "log event: start param: 3".
 */
#include "game/SDKBridge/Event/DefaultEventBridge.hpp"

#include "engine/core/Log.hpp"

namespace SDKBridge::Event {

void DefaultEventBridge::LogEvent(const std::string& key, const EventArg& obj,
                                  EventPlatform /*eventPlatform*/) {
    Engine::Log::Info("log event: " + key + " param: " + obj.ToJson());
}

}  // namespace SDKBridge::Event
