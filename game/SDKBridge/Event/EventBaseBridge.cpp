/*
 * Picks one of five hooks by the platform value, leaving the sending to derived bridges. All is a
 * hook of its own rather than a loop over the others, so each derived bridge decides what it
 * covers.
 */
#include "game/SDKBridge/Event/EventBaseBridge.hpp"

namespace SDKBridge::Event {

void EventBaseBridge::LogEvent(const std::string& key, const EventArg& obj, EventPlatform eventPlatform) {
    switch (eventPlatform) {
        case EventPlatform::All:
            LogAllPlatformEvent(key, obj);
            break;
        case EventPlatform::AF:
            LogAFEvent(key, obj);
            break;
        case EventPlatform::GA:
            LogGAEvent(key, obj);
            break;
        case EventPlatform::FB:
            LogFBEvent(key, obj);
            break;
        case EventPlatform::UM:
            LogUMEvent(key, obj);
            break;
    }
}

}  // namespace SDKBridge::Event
