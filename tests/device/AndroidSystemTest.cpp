#include <gtest/gtest.h>

#include <future>

#include "engine/platform/Application.hpp"
#include "tests/device/DeviceTestSupport.hpp"

namespace DeviceTest {
namespace {

std::string AndroidIdTheWayTheGameReadsIt() {
    Engine::JavaObject activity = Engine::Java::CurrentActivity();
    Engine::JavaObject resolver = activity.Call<Engine::JavaObject>("getContentResolver");
    return Engine::JavaClass("android.provider.Settings$Secure")
        .CallStatic<std::string>("getString", resolver, "android_id");
}

TEST(AndroidSystem, TheAndroidIdAndTheDeviceIdComeFromTheProfile) {
    InstalledHost device(Json{{"android_id", "9774d56d682e549c"}, {"device_id", "ffffffff-c5bd-0f65"}});
    EXPECT_EQ(AndroidIdTheWayTheGameReadsIt(), "9774d56d682e549c");
    EXPECT_EQ(Engine::Application::deviceUniqueIdentifier(), "ffffffff-c5bd-0f65");
    Engine::JavaObject resolver =
        Engine::Java::CurrentActivity().Call<Engine::JavaObject>("getContentResolver");
    EXPECT_EQ(Engine::JavaClass("android.provider.Settings$Secure")
                  .CallStatic<std::string>("getString", resolver, "bluetooth_name"),
              "");
    EXPECT_THROW(Engine::JavaClass("android.provider.Settings$Secure")
                     .CallStatic<std::string>("getString", Engine::Java::CurrentActivity(), "android_id"),
                 Engine::JavaException);
}

TEST(AndroidSystem, WithoutAHostTheClassesAreMissingAndHeldObjectsRefuse) {
    Engine::JavaObject helper;
    {
        InstalledHost device;
        helper = Engine::JavaClass("com.ostra.helper.channel.HostChannelHelper")
                     .CallStatic<Engine::JavaObject>("getInstance", Engine::Java::CurrentActivity());
    }
    EXPECT_TRUE(Engine::Java::CurrentActivity().IsNull());
    for (const char* name : {"com.ostra.helper.channel.HostChannelHelper", "android.provider.Settings$Secure",
                             "com.dunmo.sdk.SdkManager"}) {
        try {
            Engine::JavaClass cls(name);
            ADD_FAILURE() << name << " is still there";
        } catch (const Engine::JavaException& e) {
            EXPECT_EQ(std::string(e.what()), std::string("java.lang.ClassNotFoundException: ") + name);
        }
    }
    try {
        helper.Call<std::string>("onHostCall", Envelope(3, "getChannel"));
        FAIL() << "an uninstalled host answered";
    } catch (const Engine::JavaException& e) {
        EXPECT_EQ(e.JavaClassName(), "java.lang.IllegalStateException");
    }
}

TEST(AndroidSystem, AHelperTheGameCachedServesTheNextHost) {
    Engine::JavaObject cached;
    {
        InstalledHost first(Json{{"channel", "first"}});
        cached = Engine::JavaClass("com.ostra.helper.channel.HostChannelHelper")
                     .CallStatic<Engine::JavaObject>("getInstance", Engine::Java::CurrentActivity());
    }
    InstalledHost second(Json{{"channel", "second"}});
    EXPECT_EQ(cached.Call<std::string>("onHostCall", Envelope(3, "getChannel")), "second");
}

TEST(AndroidSystem, AHostCannotBeUninstalledFromItsOwnThreads) {
    InstalledHost device;
    std::promise<std::string> refusal;
    device.host().GetScheduler().After(0, "test", [&] {
        try {
            DeviceHost::Uninstall();
            refusal.set_value("uninstalled");
        } catch (const std::logic_error& e) {
            refusal.set_value(e.what());
        }
    });
    EXPECT_EQ(refusal.get_future().get(), "DeviceHost::Uninstall from one of the host's own threads");
    EXPECT_NE(DeviceHost::Current(), nullptr);
}

}  // namespace
}  // namespace DeviceTest
