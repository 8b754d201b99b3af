#pragma once

#include <mutex>
#include <string>

#include "engine/platform/JavaValue.hpp"

namespace DeviceHost {

// A Java listener the game registered (a proxy of one interface), called from the
// host's threads. The call runs outside the slot's lock, so a listener may call
// back into the host.
class ListenerSlot {
public:
    explicit ListenerSlot(std::string interfaceName) : m_interface(std::move(interfaceName)) {}

    // Null clears the slot; an object of another interface is refused with an
    // IllegalArgumentException, as Java's typing would.
    void Set(const Engine::JavaObject& listener, const std::string& method);
    bool IsSet() const;
    // Calls the listener; false (and a log line) when none is set or it threw.
    bool Call(const std::string& method, const Engine::JavaArgs& args) const;

private:
    std::string m_interface;
    mutable std::mutex m_mutex;
    Engine::JavaObject m_listener;
};

}  // namespace DeviceHost
