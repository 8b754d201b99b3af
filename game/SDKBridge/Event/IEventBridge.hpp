#pragma once

#include <string>

#include "game/SDKBridge/Event/EventArg.hpp"
#include "game/SDKBridge/Event/EventPlatform.hpp"

namespace SDKBridge::Event {

// One analytics back end route: sends an event with its optional argument.
class IEventBridge {
public:
    virtual ~IEventBridge() = default;
    virtual void LogEvent(const std::string& key, const EventArg& obj, EventPlatform eventPlatform) = 0;
};

}  // namespace SDKBridge::Event
