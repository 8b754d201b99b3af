#pragma once

#include <memory>
#include <string>

#include "device/ListenerSlot.hpp"
#include "engine/platform/JavaInstance.hpp"

namespace DeviceHost {

// com.ostra.helper.channel.HostChannelHelper: getInstance(activity) (static),
// setChannel(ChannelListener), onHostCall(json) -> String. One object per process,
// like the Java singleton, so a game that cached it and its listener keeps working
// when a test installs a new host.
class HostChannelHelper final : public Engine::JavaInstance {
public:
    static constexpr const char* kClassName = "com.ostra.helper.channel.HostChannelHelper";
    static constexpr const char* kListenerInterface = "com.ostra.helper.channel.ChannelListener";

    static std::shared_ptr<HostChannelHelper> Shared();
    static std::shared_ptr<Engine::JavaHostClass> MakeClass();

    // Hands a report to the game's ChannelListener.call; false without a listener.
    bool Deliver(const std::string& json) const { return m_listener.Call("call", {json}); }
    bool HasChannel() const { return m_listener.IsSet(); }
    void ClearChannel() { m_listener.Set(Engine::JavaObject(), "ClearChannel"); }

    HostChannelHelper();

private:
    ListenerSlot m_listener{kListenerInterface};
};

}  // namespace DeviceHost
