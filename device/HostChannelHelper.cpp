#include "device/HostChannelHelper.hpp"

#include "device/DeviceHost.hpp"

namespace DeviceHost {

std::shared_ptr<HostChannelHelper> HostChannelHelper::Shared() {
    static auto* helper = new std::shared_ptr<HostChannelHelper>(std::make_shared<HostChannelHelper>());
    return *helper;
}

HostChannelHelper::HostChannelHelper() : JavaInstance(kClassName) {
    Method("setChannel", [this](const Engine::JavaArgs& args) {
        m_listener.Set(Engine::JavaArg<Engine::JavaObject>(args, 0, "setChannel"), "setChannel");
        Require("setChannel")->OnChannelSet();
        return Engine::JavaValue();
    });
    Method("onHostCall", [](const Engine::JavaArgs& args) {
        const std::string& json = Engine::JavaArg<std::string>(args, 0, "onHostCall");
        return Engine::JavaValue(Require("onHostCall")->HandleChannelCall(json));
    });
}

std::shared_ptr<Engine::JavaHostClass> HostChannelHelper::MakeClass() {
    class Statics final : public Engine::JavaHostClass {
    public:
        Statics() : JavaHostClass(kClassName) {
            // The activity only ties the helper to the app on a phone; any object will do.
            Method("getInstance", [](const Engine::JavaArgs&) { return Engine::JavaValue(Shared()); });
        }
    };
    return std::make_shared<Statics>();
}

}  // namespace DeviceHost
