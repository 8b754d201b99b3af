#pragma once

#include <string>

#include "game/SDKBridge/Event/IEventBridge.hpp"

namespace SDKBridge::Event {

// Base of the event bridges over a native SDK: LogEvent sends the event to the route of
// its platform (All, AF, GA, FB, UM); a platform value outside these is ignored.
class EventBaseBridge : public IEventBridge {
public:
    void LogEvent(const std::string& key, const EventArg& obj, EventPlatform eventPlatform) override;

protected:
    virtual void LogAllPlatformEvent(const std::string& key, const EventArg& obj) = 0;
    virtual void LogAFEvent(const std::string& key, const EventArg& obj) = 0;
    virtual void LogGAEvent(const std::string& key, const EventArg& obj) = 0;
    virtual void LogFBEvent(const std::string& key, const EventArg& obj) = 0;
    virtual void LogUMEvent(const std::string& key, const EventArg& obj) = 0;
};

}  // namespace SDKBridge::Event
