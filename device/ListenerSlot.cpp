#include "device/ListenerSlot.hpp"

#include "engine/core/Log.hpp"

namespace DeviceHost {

void ListenerSlot::Set(const Engine::JavaObject& listener, const std::string& method) {
    if (!listener.IsNull() && listener.ClassName() != m_interface) {
        throw Engine::JavaException(Engine::JavaException::kIllegalArgument,
                                    method + " needs a " + m_interface + ", not a " + listener.ClassName());
    }
    std::lock_guard lock(m_mutex);
    m_listener = listener;
}

bool ListenerSlot::IsSet() const {
    std::lock_guard lock(m_mutex);
    return !m_listener.IsNull();
}

bool ListenerSlot::Call(const std::string& method, const Engine::JavaArgs& args) const {
    Engine::JavaObject listener;
    {
        std::lock_guard lock(m_mutex);
        listener = m_listener;
    }
    if (listener.IsNull()) {
        Engine::Log::Warning("device host: no " + m_interface + " is set; dropped " + method);
        return false;
    }
    try {
        listener.CallRaw(method, args);
        return true;
    } catch (const std::exception& e) {
        Engine::Log::Error("device host: " + m_interface + "." + method + " failed: " + e.what());
        return false;
    }
}

}  // namespace DeviceHost
