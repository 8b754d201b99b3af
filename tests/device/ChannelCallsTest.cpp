#include <gtest/gtest.h>

#include "tests/device/DeviceTestSupport.hpp"

namespace DeviceTest {
namespace {

const Json kProfile = {
    {"android_id", "9774d56d682e549c"},
    {"channel", "huawei"},
    {"pay_platform", 2},
    {"installed_apps", {{"alipay", false}, {"wechat", true}}},
    {"user_group", "group_b"},
    {"remote_config", {{"ad_type", "2"}, {"rank_show", "1"}}},
    {"variables", {{"ostra_key_imei", "860000000000001"}}},
    {"environment", {{"API_HOST", "local"}}},
    {"ads", {{"init_delay", 0}}},
};

struct CallCase {
    int module;
    const char* method;
    std::vector<Json> params;
    std::string answer;
};

TEST(ChannelCalls, EachOutgoingCallIsSeenByTheHostAndAnsweredFromTheProfile) {
    InstalledHost device(kProfile);
    const std::vector<CallCase> cases = {
        {0, "isInitSuccessful", {}, "true"},
        {0, "isRewardedVideoReady", {"ad_common"}, "false"},
        {0, "isInterstitialReady", {"ad_int"}, "false"},
        {0, "isNativeReady", {"ad_native", ""}, "false"},
        {0, "loadRewardedVideo", {"ad_common"}, ""},
        {1, "getUserGroup", {}, "group_b"},
        {1, "getRemoteConfig", {"ad_type", "1"}, "2"},
        {1, "getRemoteConfig", {"compulsive_ad", "1"}, "1"},
        {1, "getRemoteConfig", {"compulsive_ad"}, ""},
        {1, "getRemoteConfig", {}, R"({"ad_type":"2","rank_show":"1"})"},
        {1, "getVariable", {"ostra_key_android_id", ""}, "9774d56d682e549c"},
        {1, "getVariable", {"ostra_key_imei", ""}, "860000000000001"},
        {1, "getVariable", {"ostra_key_oaid", "none"}, "none"},
        {1, "logEvent", {"cus_login", Json{{"Uid", "u1"}}}, ""},
        {2, "auth", {0, "app_id=1", "tag"}, ""},
        {3, "getChannel", {}, "huawei"},
        {3, "getPayPlatform", {}, "2"},
        {3, "isInstallApp", {2}, "true"},
        {3, "isInstallApp", {1}, "false"},
        {3, "GetEnvironmentVariable", {"API_HOST"}, "local"},
        {3, "GetEnvironmentVariable", {"HOME"}, ""},  // the profile's values, not the process's
        {3, "setUserId", {"10086"}, ""},
        {3, "getUserId", {}, "10086"},
        {3, "SyncServerTime", {"1767052800.5"}, ""},
        {3, "addApiError", {"http://127.0.0.1/api/x", "POST", "{}", "HTTP/1.1 500", int64_t{500}}, ""},
    };
    for (const CallCase& c : cases) {
        EXPECT_EQ(device.Call(c.module, c.method, c.params), c.answer) << c.module << " " << c.method;
    }

    std::vector<DeviceHost::ObservedCall> seen = device.host().Calls();
    ASSERT_EQ(seen.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(seen[i].module, cases[i].module);
        EXPECT_EQ(seen[i].method, cases[i].method);
        EXPECT_EQ(seen[i].params, Json(cases[i].params)) << cases[i].method;
        EXPECT_EQ(seen[i].answer, cases[i].answer);
        EXPECT_EQ(seen[i].error, "");
    }
    EXPECT_EQ(device.host().UserId(), "10086");
    EXPECT_EQ(device.host().ServerTime(), 1767052800.5);
}

TEST(ChannelCalls, AMalformedCallIsAnIllegalArgumentAndChangesNothing) {
    InstalledHost device(kProfile);
    Engine::JavaObject helper =
        Engine::JavaClass("com.ostra.helper.channel.HostChannelHelper")
            .CallStatic<Engine::JavaObject>("getInstance", Engine::Java::CurrentActivity());
    const std::pair<std::string, std::string> cases[] = {
        {"{not json", "onHostCall: not JSON"},
        {R"({"module_name":"0","module_call_method_data":{"method_name":"x"}})",
         "\"module_name\" must be a whole number"},
        {R"({"module_name":0})", "\"module_call_method_data\" must be an object"},
        {Envelope(7, "getChannel"), "module 7 getChannel: no such module"},
        {Envelope(3, "getChanel"), "module 3 getChanel: is not a method of this module"},
        {Envelope(3, "isInstallApp", {"2"}), "method_params0 must be a whole number"},
        {Envelope(3, "setUserId"), "needs method_params0"},
        {Envelope(3, "SyncServerTime", {"soon"}), "\"soon\" is not a time"},
        {Envelope(0, "loadNative", {"ad_native", "", 0, 1080, 1518}), "needs method_params5"},
    };
    for (const auto& [envelope, expected] : cases) {
        try {
            helper.Call<std::string>("onHostCall", envelope);
            ADD_FAILURE() << "accepted " << envelope;
        } catch (const Engine::JavaException& e) {
            EXPECT_EQ(e.JavaClassName(), "java.lang.IllegalArgumentException");
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(device.host().UserId(), "");
    EXPECT_FALSE(device.host().ServerTime().has_value());
    for (const auto& call : device.host().Calls()) {
        EXPECT_NE(call.error, "") << call.method;
    }
}

TEST(ChannelCalls, TheHelperIsOneObjectAndRefusesAListenerOfAnotherInterface) {
    InstalledHost device;
    Engine::JavaClass cls("com.ostra.helper.channel.HostChannelHelper");
    Engine::JavaObject a = cls.CallStatic<Engine::JavaObject>("getInstance", Engine::Java::CurrentActivity());
    Engine::JavaObject b = cls.CallStatic<Engine::JavaObject>("getInstance", Engine::JavaObject());
    EXPECT_EQ(a, b);
    auto stranger = std::make_shared<Recorder>("com.example.OtherListener", std::vector<std::string>{"call"});
    EXPECT_THROW(a.Call("setChannel", Engine::JavaObject(stranger)), Engine::JavaException);
}

}  // namespace
}  // namespace DeviceTest
