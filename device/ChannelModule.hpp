#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "device/ChannelMessage.hpp"

namespace DeviceHost {

// One module of the channel (ads, statistics, authorisation, common): answers the
// game's calls by method name. Handle runs on the game's calling thread and returns
// the synchronous answer ("" for methods without one); an unknown method is an
// IllegalArgumentException, as the native library would refuse it.
class ChannelModule {
public:
    using Method = std::function<std::string(const ChannelCall&)>;
    virtual ~ChannelModule() = default;

    std::string Handle(const ChannelCall& call) const {
        auto it = m_methods.find(call.method);
        if (it == m_methods.end()) {
            call.Fail("is not a method of this module");
        }
        return it->second(call);
    }

protected:
    void On(std::string name, Method method) { m_methods[std::move(name)] = std::move(method); }

private:
    std::unordered_map<std::string, Method> m_methods;
};

inline std::string BoolText(bool value) {
    return value ? "true" : "false";
}

}  // namespace DeviceHost
