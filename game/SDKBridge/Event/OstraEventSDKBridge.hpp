#pragma once

#include <string>

#include "game/SDKBridge/Event/EventBaseBridge.hpp"

namespace Ostra {
class StatsController;
}

namespace SDKBridge::Event {

// The event bridge over the SDK channel's statistics controller (phones). It holds no
// state: each event goes to the running OstraSDK's controller at once, with no
// readiness check (the channel itself drops what it cannot send).
class OstraEventSDKBridge final : public EventBaseBridge {
public:
    // The argument as a string-to-object map: a map as it is; anything else written as
    // JSON and read back into its string pairs (a key seen twice keeps its first value;
    // JSON that is not an object gives no pairs).
    static EventMap ObjToDic(const EventArg& obj);

protected:
    // logEvent with the argument's JSON ("" without one).
    void LogAllPlatformEvent(const std::string& key, const EventArg& obj) override;
    // logAFEvent with the key, and the argument's map when there is one.
    void LogAFEvent(const std::string& key, const EventArg& obj) override;
    // logGADesignEvent with the key, and the value of a float argument.
    void LogGAEvent(const std::string& key, const EventArg& obj) override;
    // Not routed through this SDK: nothing is sent.
    void LogFBEvent(const std::string& key, const EventArg& obj) override;
    // logUMEvent with the key, and a label argument or else the argument's map.
    void LogUMEvent(const std::string& key, const EventArg& obj) override;

private:
    // The running channel's statistics, or nullptr (logged) when the channel is not up.
    static const Ostra::StatsController* Stats(const std::string& key);
};

}  // namespace SDKBridge::Event
