#pragma once

#include <string>

#include "game/SDKBridge/Event/IEventBridge.hpp"

namespace SDKBridge::Event {

// The event bridge without a native SDK: every event, whatever its platform, becomes the
// log line "log event: <key> param: <argument as JSON, or nothing>".
class DefaultEventBridge final : public IEventBridge {
public:
    void LogEvent(const std::string& key, const EventArg& obj, EventPlatform eventPlatform) override;
};

}  // namespace SDKBridge::Event
