#include <gtest/gtest.h>

#include "engine/core/MainThread.hpp"
#include "tests/device/DeviceTestSupport.hpp"

namespace DeviceTest {
namespace {

constexpr const char* kNonce = "0123456789abcdef0123456789abcdef";
const std::string kSigned = std::string("scope=snsapi_userinfo&nonce=") + kNonce + "&timestamp=1767052800";

Json Profile(const Json& wechat, const Json& ads = Json::object()) {
    Json adsProfile = {{"init_delay", 0}};
    adsProfile.update(ads);
    return {{"auth", {{"delay", 0.5}, {"wechat", wechat}}}, {"ads", adsProfile}};
}

struct ReportCase {
    const char* name;
    Json profile;
    std::function<void(InstalledHost&)> trigger;
    std::string expected;  // the whole envelope the listener receives
};

TEST(ChannelReports, EachHostReportReachesTheListenerAsItsEnvelopeOffTheMainThread) {
    ASSERT_TRUE(Engine::MainThread::IsMainThread());  // the test thread plays the game's main thread
    const Json wechat = {{"openid", "oTest_42"}};
    const std::vector<ReportCase> cases = {
        {"push message", Profile(wechat), [](InstalledHost& d) { d.host().SendPush("标题", "内容"); },
         R"({"module_name":1,"module_call_method_data":{"method_name":"onPushEvent","method_params0":"标题","method_params1":"内容"}})"},
        {"WeChat code", Profile(wechat),
         [](InstalledHost& d) {
             d.Call(2, "auth", {1, kSigned, ""});
         },
         R"({"module_name":2,"module_call_method_data":{"method_name":"authWeChatResult","method_params0":200,"method_params1":"wx-oTest_42-0123456789abcdef0123456789abcdef","method_params2":"","method_params3":""}})"},
        {"WeChat code as authResult", Profile({{"openid", "oTest_42"}, {"report", "authResult"}}),
         [](InstalledHost& d) {
             d.Call(2, "auth", {1, kSigned, "t1"});
         },
         R"({"module_name":2,"module_call_method_data":{"method_name":"authResult","method_params0":"wx-oTest_42-0123456789abcdef0123456789abcdef","method_params1":"OK","method_params2":"t1"}})"},
        {"WeChat refused", Profile({{"openid", "oX"}, {"outcome", "refuse"}, {"error_message", "用户拒绝"}}),
         [](InstalledHost& d) {
             d.Call(2, "auth", {1, kSigned, "t2"});
         },
         R"({"module_name":2,"module_call_method_data":{"method_name":"authWeChatResult","method_params0":102,"method_params1":"","method_params2":"用户拒绝","method_params3":"t2"}})"},
        {"WeChat error",
         Profile({{"openid", "oX"}, {"outcome", "error"}, {"error_status", 99}, {"error_message", "sdk"}}),
         [](InstalledHost& d) {
             d.Call(2, "auth", {1, kSigned, "t3"});
         },
         R"({"module_name":2,"module_call_method_data":{"method_name":"authError","method_params0":99,"method_params1":"sdk","method_params2":"t3"}})"},
        {"WeChat without a signed nonce", Profile(wechat),
         [](InstalledHost& d) {
             d.Call(2, "auth", {1, "nonce=123", ""});
         },
         R"({"module_name":2,"module_call_method_data":{"method_name":"authWeChatResult","method_params0":102,"method_params1":"","method_params2":"the authorisation request is not signed","method_params3":""}})"},
        {"Alipay", Profile(wechat),
         [](InstalledHost& d) {
             d.Call(2, "auth", {0, "app_id=1", "t4"});
         },
         R"({"module_name":2,"module_call_method_data":{"method_name":"authError","method_params0":100,"method_params1":"not implemented","method_params2":"t4"}})"},
        {"ad loaded", Profile(wechat),
         [](InstalledHost& d) { d.Call(0, "loadRewardedVideo", {"ad_common"}); },
         R"({"module_name":0,"module_call_method_data":{"method_name":"ready","method_params0":2,"method_params1":"ad_common","method_params2":""}})"},
        {"no fill", Profile(wechat, {{"placements", {{"ad_int", {{"fill_rate", 0}, {"error_code", 204}}}}}}),
         [](InstalledHost& d) { d.Call(0, "loadInterstitial", {"ad_int"}); },
         R"({"module_name":0,"module_call_method_data":{"method_name":"error","method_params0":1,"method_params1":"ad_int","method_params2":"","method_params3":204,"method_params4":"no fill"}})"},
        {"native ad loaded", Profile(wechat),
         [](InstalledHost& d) {
             d.Call(0, "loadNative", {"ad_native", "", 0, 1080, 1518, 2340});
         },
         R"({"module_name":0,"module_call_method_data":{"method_name":"ready","method_params0":4,"method_params1":"ad_native","method_params2":""}})"},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        InstalledHost device(c.profile);
        c.trigger(device);
        auto entries = device.listener->WaitFor([](const auto& e) { return !e.empty(); });
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(std::get<std::string>(entries[0].args.at(0).Raw()), c.expected);
        EXPECT_NE(entries[0].thread, std::this_thread::get_id());
        std::vector<DeviceHost::SentReport> sent;
        for (int i = 0; i < 100 && sent.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            sent = device.host().Reports();  // recorded right after delivery
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_TRUE(sent[0].delivered);
    }
}

TEST(ChannelReports, ScheduledPushMessagesStartWhenTheChannelIsSet) {
    Json profile = {{"push_messages", {{{"delay", 2}, {"title", "签到"}, {"content", "快来签到"}}}}};
    InstalledHost device(profile);
    auto reports = device.listener->WaitForMethod("onPushEvent");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(ParamsOf(reports[0]), Json::array({"签到", "快来签到"}));
}

TEST(ChannelReports, AReportWithoutAListenerIsRecordedAsUndelivered) {
    InstalledHost device;
    DeviceHost::HostChannelHelper::Shared()->ClearChannel();
    device.host().SendPush("t", "c");
    std::vector<DeviceHost::SentReport> sent;
    for (int i = 0; i < 1000 && sent.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sent = device.host().Reports();
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].delivered);
}

TEST(ChannelReports, AListenerThatThrowsDoesNotStopTheHost) {
    class Throwing : public Engine::JavaProxy {
    public:
        Throwing() : JavaProxy("com.ostra.helper.channel.ChannelListener") {
            Method("call",
                   [](const Engine::JavaArgs&) -> Engine::JavaValue { throw std::runtime_error("boom"); });
        }
    };
    InstalledHost device;
    Engine::JavaObject helper = Engine::JavaClass("com.ostra.helper.channel.HostChannelHelper")
                                    .CallStatic<Engine::JavaObject>("getInstance", Engine::JavaObject());
    helper.Call("setChannel", Engine::JavaObject(std::make_shared<Throwing>()));
    device.host().SendPush("t", "c");
    while (device.host().Reports().empty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    helper.Call("setChannel", Engine::JavaObject(device.listener));
    device.host().SendPush("t2", "c2");
    auto reports = device.listener->WaitForCount(1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(ParamsOf(reports[0])[0], "t2");
    EXPECT_FALSE(device.host().Reports()[0].delivered);
}

}  // namespace
}  // namespace DeviceTest
