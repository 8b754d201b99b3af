#include "device/AndroidSystem.hpp"

#include "device/DeviceHost.hpp"

namespace DeviceHost {
namespace {
class ContentResolver final : public Engine::JavaInstance {
public:
    ContentResolver() : JavaInstance(kContentResolverClass) {}
};

class Activity final : public Engine::JavaInstance {
public:
    Activity() : JavaInstance(kActivityClass) {
        Method("getContentResolver",
               [this](const Engine::JavaArgs&) { return Engine::JavaValue(m_resolver); });
        Method("getPackageName",
               [](const Engine::JavaArgs&) { return Engine::JavaValue("com.moviequiz.game"); });
    }

private:
    std::shared_ptr<ContentResolver> m_resolver = std::make_shared<ContentResolver>();
};

class SettingsSecure final : public Engine::JavaHostClass {
public:
    SettingsSecure() : JavaHostClass(kSettingsSecureClass) {
        Method("getString", [](const Engine::JavaArgs& args) {
            const auto& resolver = Engine::JavaArg<Engine::JavaObject>(args, 0, "getString");
            const auto& name = Engine::JavaArg<std::string>(args, 1, "getString");
            if (resolver.IsNull()) {
                throw Engine::JavaException(Engine::JavaException::kNullPointer,
                                            "getString with a null resolver");
            }
            if (resolver.ClassName() != kContentResolverClass) {
                throw Engine::JavaException(
                    Engine::JavaException::kIllegalArgument,
                    "getString needs a ContentResolver, not a " + resolver.ClassName());
            }
            if (name == "android_id") {
                return Engine::JavaValue(Require("Settings$Secure.getString")->Profile().androidId);
            }
            return Engine::JavaValue();  // an unknown setting reads as null
        });
    }
};
}  // namespace

Engine::JavaObject MakeActivity() {
    return Engine::JavaObject(std::make_shared<Activity>());
}

std::shared_ptr<Engine::JavaHostClass> MakeSettingsSecureClass() {
    return std::make_shared<SettingsSecure>();
}

}  // namespace DeviceHost
