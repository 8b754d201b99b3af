#include <gtest/gtest.h>

#include <any>
#include <functional>

#include "engine/scene/SceneRegistry.hpp"
#include "game/Ostra/AdsController.hpp"
#include "game/Ostra/AuthController.hpp"
#include "game/Ostra/Common.hpp"
#include "game/Ostra/StatsController.hpp"
#include "tests/game/LogCapture.hpp"
#include "tests/game/Ostra/ChannelTestHost.hpp"

namespace {

using ChannelTesting::ChannelTest;
using ChannelTesting::Json;
using Ostra::OstraSDK;
using FieldDict = Ostra::StatsController::FieldDict;

struct OutgoingCase {
    const char* what;
    std::function<void(OstraSDK&)> call;
    const char* envelope;  // the exact text the helper receives
};

const OutgoingCase kOutgoing[] =
    {
        {"IsInitSuccessful", [](OstraSDK& s) { (void)s.ads->IsInitSuccessful(); },
         R"({"module_name":0,"module_call_method_data":{"method_name":"isInitSuccessful"}})"},
        {"IsRewardedVideoReady", [](OstraSDK& s) { (void)s.ads->IsRewardedVideoReady("ad_common"); },
         R"({"module_name":0,"module_call_method_data":{"method_name":"isRewardedVideoReady","method_params0":"ad_common"}})"},
        {"LoadRewardedVideo", [](OstraSDK& s) { s.ads->LoadRewardedVideo("ad_common"); },
         R"({"module_name":0,"module_call_method_data":{"method_name":"loadRewardedVideo","method_params0":"ad_common"}})"},
        {"ShowRewardedVideo", [](OstraSDK& s) { s.ads->ShowRewardedVideo("ad_common"); },
         R"({"module_name":0,"module_call_method_data":{"method_name":"showRewardedVideo","method_params0":"ad_common"}})"},
        {"IsInterstitialReady", [](OstraSDK& s) { (void)s.ads->IsInterstitialReady("ad_int"); },
         R"({"module_name":0,"module_call_method_data":{"method_name":"isInterstitialReady","method_params0":"ad_int"}})"},
        {"LoadInterstitial", [](OstraSDK& s) { s.ads->LoadInterstitial("ad_int"); },
         R"({"module_name":0,"module_call_method_data":{"method_name":"loadInterstitial","method_params0":"ad_int"}})"},
        {"ShowInterstitial", [](OstraSDK& s) { s.ads->ShowInterstitial("ad_int"); },
         R"({"module_name":0,"module_call_method_data":{"method_name":"showInterstitial","method_params0":"ad_int"}})"},
        {"ShowBanner", [](OstraSDK& s) { s.ads->ShowBanner("ad_banner"); },
         R"({"module_name":0,"module_call_method_data":{"method_name":"showBanner","method_params0":"ad_banner"}})"},
        {"ShowBanner with a height", [](OstraSDK& s) { s.ads->ShowBanner("ad_banner", 150); },
         R"({"module_name":0,"module_call_method_data":{"method_name":"showBanner","method_params0":"ad_banner","method_params1":150}})"},
        {"ShowBanner with a rectangle", [](OstraSDK& s) { s.ads->ShowBanner("ad_banner", 1, 2, 3, 4); },
         R"({"module_name":0,"module_call_method_data":{"method_name":"showBanner","method_params0":"ad_banner","method_params1":1,"method_params2":2,"method_params3":3,"method_params4":4}})"},
        {"RemoveBanner", [](OstraSDK& s) { s.ads->RemoveBanner("ad_banner"); },
         R"({"module_name":0,"module_call_method_data":{"method_name":"removeBanner","method_params0":"ad_banner"}})"},
        {"isNativeAdReady", [](OstraSDK& s) { (void)s.ads->isNativeAdReady("ad_native", ""); },
         R"({"module_name":0,"module_call_method_data":{"method_name":"isNativeReady","method_params0":"ad_native","method_params1":""}})"},
        {"loadNativeAd", [](OstraSDK& s) { s.ads->loadNativeAd("ad_native", "", 0, 1080, 1518, 2340); },
         R"({"module_name":0,"module_call_method_data":{"method_name":"loadNative","method_params0":"ad_native","method_params1":"","method_params2":0,"method_params3":1080,"method_params4":1518,"method_params5":2340}})"},
        {"showNativeAd", [](OstraSDK& s) { s.ads->showNativeAd("ad_native", "n1"); },
         R"({"module_name":0,"module_call_method_data":{"method_name":"showNative","method_params0":"ad_native","method_params1":"n1"}})"},
        {"removeNativeAd", [](OstraSDK& s) { s.ads->removeNativeAd("ad_native", "n1"); },
         R"({"module_name":0,"module_call_method_data":{"method_name":"removeNative","method_params0":"ad_native","method_params1":"n1"}})"},
        {"showFloatAd", [](OstraSDK& s) { s.ads->showFloatAd("ad_float", "f1", 5, 6, 7, 8); },
         R"({"module_name":0,"module_call_method_data":{"method_name":"showFloat","method_params0":"ad_float","method_params1":"f1","method_params2":5,"method_params3":6,"method_params4":7,"method_params5":8}})"},
        {"removeFloatAd", [](OstraSDK& s) { s.ads->removeFloatAd("ad_float", "f1"); },
         R"({"module_name":0,"module_call_method_data":{"method_name":"removeFloat","method_params0":"ad_float","method_params1":"f1"}})"},
        {"ShowButtonAd", [](OstraSDK& s) { s.ads->ShowButtonAd("ad_button", "b1", 1, 2, 3, 4); },
         R"({"module_name":0,"module_call_method_data":{"method_name":"showButton","method_params0":"ad_button","method_params1":"b1","method_params2":1,"method_params3":2,"method_params4":3,"method_params5":4}})"},
        {"RemoveButtonAd", [](OstraSDK& s) { s.ads->RemoveButtonAd("ad_button", "b1"); },
         R"({"module_name":0,"module_call_method_data":{"method_name":"removeButton","method_params0":"ad_button","method_params1":"b1"}})"},
        {"showH5Ad", [](OstraSDK& s) { s.ads->showH5Ad("https://h5.example.org/portal?app=1"); },
         R"({"module_name":0,"module_call_method_data":{"method_name":"showH5Ad","method_params0":"https://h5.example.org/portal?app=1"}})"},

        {"LogEvent with JSON text", [](OstraSDK& s) { s.stats->LogEvent("cus_login", R"({"Uid":"u1"})"); },
         R"({"module_name":1,"module_call_method_data":{"method_name":"logEvent","method_params0":"cus_login","method_params1":{"Uid":"u1"}}})"},
        {"LogEvent with empty text", [](OstraSDK& s) { s.stats->LogEvent("cus_app_open", std::string()); },
         R"({"module_name":1,"module_call_method_data":{"method_name":"logEvent","method_params0":"cus_app_open","method_params1":""}})"},
        {"LogEvent with a double", [](OstraSDK& s) { s.stats->LogEvent("ev", 1.5); },
         R"({"module_name":1,"module_call_method_data":{"method_name":"logEvent","method_params0":"ev","method_params1":1.5}})"},
        {"logEvent with a float", [](OstraSDK& s) { s.stats->logEvent("ev", 0.1f); },
         R"({"module_name":1,"module_call_method_data":{"method_name":"logEvent","method_params0":"ev","method_params1":0.1}})"},
        {"LogEvent with an object",
         [](OstraSDK& s) {
             s.stats->LogEvent("ev", Json{{"b", 2}, {"a", "x"}});
         },
         R"({"module_name":1,"module_call_method_data":{"method_name":"logEvent","method_params0":"ev","method_params1":{"b":2,"a":"x"}}})"},
        {"LogEvent without an object", [](OstraSDK& s) { s.stats->LogEvent("ev", Json()); },
         R"({"module_name":1,"module_call_method_data":{"method_name":"logEvent","method_params0":"ev","method_params1":""}})"},
        {"LogEvent with a map of every value type",
         [](OstraSDK& s) {
             s.stats->LogEvent("ev", FieldDict{{"s", std::string("x")},
                                               {"c", "y"},
                                               {"i", int32_t{3}},
                                               {"l", int64_t{1} << 40},
                                               {"f", 0.1f},
                                               {"b", true},
                                               {"d", 2.5},
                                               {"n", std::any()},
                                               {"o", Json{{"k", "v"}}}});
         },
         R"({"module_name":1,"module_call_method_data":{"method_name":"logEvent","method_params0":"ev","method_params1":{"s":"x","c":"y","i":3,"l":1099511627776,"f":0.1,"b":true,"d":"2.5","n":"","o":{"k":"v"}}}})"},
        {"LogEvent with an empty map", [](OstraSDK& s) { s.stats->LogEvent("ev", FieldDict{}); },
         R"({"module_name":1,"module_call_method_data":{"method_name":"logEvent","method_params0":"ev","method_params1":""}})"},
        {"LogAFEvent", [](OstraSDK& s) { s.stats->LogAFEvent("af_ad_view"); },
         R"({"module_name":1,"module_call_method_data":{"method_name":"logAFEvent","method_params0":"af_ad_view"}})"},
        {"LogAFEvent with a map",
         [](OstraSDK& s) {
             s.stats->LogAFEvent("af_ad_view", FieldDict{{"af_currency", std::string("CNY")}});
         },
         R"({"module_name":1,"module_call_method_data":{"method_name":"logAFEvent","method_params0":"af_ad_view","method_params1":{"af_currency":"CNY"}}})"},
        {"LogUMEvent", [](OstraSDK& s) { s.stats->LogUMEvent("um"); },
         R"({"module_name":1,"module_call_method_data":{"method_name":"logUMEvent","method_params0":"um"}})"},
        {"LogUMEvent with a label", [](OstraSDK& s) { s.stats->LogUMEvent("um", std::string("lbl")); },
         R"({"module_name":1,"module_call_method_data":{"method_name":"logUMEvent","method_params0":"um","method_params1":"lbl"}})"},
        {"LogUMEvent with a map",
         [](OstraSDK& s) {
             s.stats->LogUMEvent("um", FieldDict{{"k", int32_t{1}}});
         },
         R"({"module_name":1,"module_call_method_data":{"method_name":"logUMEvent","method_params0":"um","method_params1":{"k":1}}})"},
        {"LogGADesignEvent", [](OstraSDK& s) { s.stats->LogGADesignEvent("ga"); },
         R"({"module_name":1,"module_call_method_data":{"method_name":"logGADesignEvent","method_params0":"ga"}})"},
        {"LogGADesignEvent with a value", [](OstraSDK& s) { s.stats->LogGADesignEvent("ga", 2.5f); },
         R"({"module_name":1,"module_call_method_data":{"method_name":"logGADesignEvent","method_params0":"ga","method_params1":2.5}})"},
        {"LogInAppEventInAndroidStats without map and label",
         [](OstraSDK& s) { s.stats->LogInAppEventInAndroidStats("logInAppEvent", "ostra_cash_out", {}, ""); },
         R"({"module_name":1,"module_call_method_data":{"method_name":"logInAppEvent","method_params0":"ostra_cash_out","method_params1":""}})"},
        {"LogInAppEventInAndroidStats with map and label",
         [](OstraSDK& s) {
             s.stats->LogInAppEventInAndroidStats("logInAppEvent", "ostra_wxpay_bind",
                                                  FieldDict{{"k", int32_t{1}}}, "lbl");
         },
         R"({"module_name":1,"module_call_method_data":{"method_name":"logInAppEvent","method_params0":"ostra_wxpay_bind","method_params1":{"k":1},"method_params2":"lbl"}})"},
        {"MarkAsCashOutUser", [](OstraSDK& s) { s.stats->MarkAsCashOutUser(); },
         R"({"module_name":1,"module_call_method_data":{"method_name":"logAsCashOutUser"}})"},
        {"GetUserGroup", [](OstraSDK& s) { (void)s.stats->GetUserGroup(); },
         R"({"module_name":1,"module_call_method_data":{"method_name":"getUserGroup"}})"},
        {"GetRemoteConfig with key and default",
         [](OstraSDK& s) { (void)s.stats->GetRemoteConfig("ad_type", "1"); },
         R"({"module_name":1,"module_call_method_data":{"method_name":"getRemoteConfig","method_params0":"ad_type","method_params1":"1"}})"},
        {"GetRemoteConfig without a default",
         [](OstraSDK& s) { (void)s.stats->GetRemoteConfig("ad_type", ""); },
         R"({"module_name":1,"module_call_method_data":{"method_name":"getRemoteConfig","method_params0":"ad_type"}})"},
        {"GetRemoteConfig with a default but no key",
         [](OstraSDK& s) { (void)s.stats->GetRemoteConfig("", "1"); },
         R"({"module_name":1,"module_call_method_data":{"method_name":"getRemoteConfig"}})"},
        {"GetRemoteConfig of everything", [](OstraSDK& s) { (void)s.stats->GetRemoteConfig(); },
         R"({"module_name":1,"module_call_method_data":{"method_name":"getRemoteConfig"}})"},
        {"_getVariable", [](OstraSDK& s) { (void)s.stats->_getVariable("k", "d"); },
         R"({"module_name":1,"module_call_method_data":{"method_name":"getVariable","method_params0":"k","method_params1":"d"}})"},
        {"GetAndroidId", [](OstraSDK& s) { (void)s.stats->GetAndroidId(); },
         R"({"module_name":1,"module_call_method_data":{"method_name":"getVariable","method_params0":"ostra_key_android_id","method_params1":""}})"},
        {"GetUmengDeviceToken", [](OstraSDK& s) { (void)s.stats->GetUmengDeviceToken(); },
         R"({"module_name":1,"module_call_method_data":{"method_name":"getVariable","method_params0":"ostra_umeng_device_id","method_params1":""}})"},

        {"GetIMEI", [](OstraSDK& s) { (void)s.stats->GetIMEI(); },
         R"({"module_name":1,"module_call_method_data":{"method_name":"getVariable","method_params0":"ostra_key_imei","method_params1":""}})"},
        {"GetOAID", [](OstraSDK& s) { (void)s.stats->GetOAID(); },
         R"({"module_name":1,"module_call_method_data":{"method_name":"getVariable","method_params0":"ostra_key_oaid","method_params1":""}})"},
        {"GetGAID",
         [](OstraSDK& s) { (void)s.stats->GetGAID(); }, R"({"module_name":1,"module_call_method_data":{"method_name":"getVariable","method_params0":"ostra_key_gaid","method_params1":""}})"},

        {"auth", [](OstraSDK& s) { s.auth->auth(7, "sign-0", "tag-0"); },
         R"({"module_name":2,"module_call_method_data":{"method_name":"auth","method_params0":7,"method_params1":"sign-0","method_params2":"tag-0"}})"},
        {"authWechat", [](OstraSDK& s) { s.auth->authWechat("sign-1", "tag-1"); },
         R"({"module_name":2,"module_call_method_data":{"method_name":"auth","method_params0":1,"method_params1":"sign-1","method_params2":"tag-1"}})"},
        {"authAli", [](OstraSDK& s) { s.auth->authAli("sign-2", "tag-2"); },
         R"({"module_name":2,"module_call_method_data":{"method_name":"auth","method_params0":0,"method_params1":"sign-2","method_params2":"tag-2"}})"},

        {"GetEnvironmentVariable", [](OstraSDK& s) { (void)s.common->GetEnvironmentVariable("HOME"); },
         R"({"module_name":3,"module_call_method_data":{"method_name":"GetEnvironmentVariable","method_params0":"HOME"}})"},
        {"SyncServerTime", [](OstraSDK& s) { s.common->SyncServerTime(1767000000.0); },
         R"({"module_name":3,"module_call_method_data":{"method_name":"SyncServerTime","method_params0":"1767000000"}})"},
        {"SyncServerTime with a fraction", [](OstraSDK& s) { s.common->SyncServerTime(1767000000.25); },
         R"({"module_name":3,"module_call_method_data":{"method_name":"SyncServerTime","method_params0":"1767000000.25"}})"},
        {"getChannel", [](OstraSDK& s) { (void)s.common->getChannel(); },
         R"({"module_name":3,"module_call_method_data":{"method_name":"getChannel"}})"},
        {"getPayPlatform", [](OstraSDK& s) { (void)s.common->getPayPlatform(); },
         R"({"module_name":3,"module_call_method_data":{"method_name":"getPayPlatform"}})"},
        {"isInstallApp", [](OstraSDK& s) { (void)s.common->isInstallApp(7); },
         R"({"module_name":3,"module_call_method_data":{"method_name":"isInstallApp","method_params0":7}})"},
        {"isInstallAliPay", [](OstraSDK& s) { (void)s.common->isInstallAliPay(); },
         R"({"module_name":3,"module_call_method_data":{"method_name":"isInstallApp","method_params0":1}})"},
        {"isInstallWechat", [](OstraSDK& s) { (void)s.common->isInstallWechat(); },
         R"({"module_name":3,"module_call_method_data":{"method_name":"isInstallApp","method_params0":2}})"},
        {"GetUserId", [](OstraSDK& s) { (void)s.common->GetUserId(); },
         R"({"module_name":3,"module_call_method_data":{"method_name":"getUserId"}})"},
        {"SetUserId", [](OstraSDK& s) { s.common->SetUserId("uid-9"); },
         R"({"module_name":3,"module_call_method_data":{"method_name":"setUserId","method_params0":"uid-9"}})"},
        {"AddApiError leaves out the response body",
         [](OstraSDK& s) {
             s.common->AddApiError("http://127.0.0.1/prod/api/x", "POST", "{}", "reply", "boom", 500);
         },
         R"({"module_name":3,"module_call_method_data":{"method_name":"addApiError","method_params0":"http://127.0.0.1/prod/api/x","method_params1":"POST","method_params2":"{}","method_params3":"boom","method_params4":500}})"},
};

TEST_F(ChannelTest, EveryOutgoingCallSendsItsMethodRecordWithTheArgumentsInOrder) {
    OstraSDK& sdk = CreateSdk();
    for (const OutgoingCase& c : kOutgoing) {
        helper->Reset();
        c.call(sdk);
        const auto requests = helper->Requests();
        ASSERT_EQ(requests.size(), 1u) << c.what;
        EXPECT_EQ(requests[0], c.envelope) << c.what;
    }
}

TEST_F(ChannelTest, OffAndroidEveryCallReturnsItsDefaultWithoutTouchingTheChannel) {
    Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
    OstraSDK& sdk = CreateSdk();
    helper->Answer("getRemoteConfig", "2");
    helper->Answer("isRewardedVideoReady", "true");
    EXPECT_FALSE(sdk.ads->IsInitSuccessful());
    EXPECT_FALSE(sdk.ads->IsRewardedVideoReady("ad_common"));
    EXPECT_EQ(sdk.stats->GetRemoteConfig("ad_type", "1"), "1");
    EXPECT_EQ(sdk.stats->GetUserGroup(), "default");
    EXPECT_EQ(sdk.stats->_getVariable("k", "fallback"), "fallback");
    EXPECT_EQ(sdk.common->getPayPlatform(), -1);
    EXPECT_EQ(sdk.common->isInstallApp(2), "false");
    EXPECT_EQ(sdk.common->getChannel(), "");
    for (const OutgoingCase& c : kOutgoing) {
        c.call(sdk);
    }
    EXPECT_TRUE(helper->Requests().empty());
    EXPECT_FALSE(helper->HasListener());
}

TEST_F(ChannelTest, AnswersAreReadAsTheirTypesAndAnUnreadableAnswerGivesTheDefault) {
    GameTesting::LogCapture log;
    OstraSDK& sdk = CreateSdk();
    struct Case {
        const char* method;
        Engine::JavaValue answer;
        std::function<std::string(OstraSDK&)> read;
        const char* expected;
        bool logsError;
    };
    const auto boolText = [](bool b) { return std::string(b ? "true" : "false"); };
    const Case cases[] = {
        {"isInitSuccessful", "True", [&](OstraSDK& s) { return boolText(s.ads->IsInitSuccessful()); }, "true",
         false},
        {"isInitSuccessful", " false ", [&](OstraSDK& s) { return boolText(s.ads->IsInitSuccessful()); },
         "false", false},
        {"isInitSuccessful", "yes", [&](OstraSDK& s) { return boolText(s.ads->IsInitSuccessful()); }, "false",
         true},
        {"isInitSuccessful", Engine::JavaValue(),
         [&](OstraSDK& s) { return boolText(s.ads->IsInitSuccessful()); }, "false", false},
        {"isInterstitialReady", 1,
         [&](OstraSDK& s) { return boolText(s.ads->IsInterstitialReady("ad_int")); }, "false",
         true},  // an int where the helper answers text: a NoSuchMethodError
        {"getPayPlatform", "", [](OstraSDK& s) { return std::to_string(s.common->getPayPlatform()); }, "-1",
         false},
        {"getPayPlatform", " 7 ", [](OstraSDK& s) { return std::to_string(s.common->getPayPlatform()); }, "7",
         false},
        {"getPayPlatform", "7x", [](OstraSDK& s) { return std::to_string(s.common->getPayPlatform()); }, "-1",
         true},
        {"getRemoteConfig", "2", [](OstraSDK& s) { return s.stats->GetRemoteConfig("ad_type", "1"); }, "2",
         false},
        {"getRemoteConfig", Engine::JavaValue(),
         [](OstraSDK& s) { return s.stats->GetRemoteConfig("ad_type", "1"); }, "1", false},
        {"getUserGroup", Engine::JavaValue(), [](OstraSDK& s) { return s.stats->GetUserGroup(); }, "default",
         false},
        {"isInstallApp", "true", [&](OstraSDK& s) { return boolText(s.common->isInstallWechat()); }, "true",
         false},
        {"isInstallApp", Engine::JavaValue(), [](OstraSDK& s) { return s.common->isInstallApp(2); }, "false",
         false},
    };
    for (const Case& c : cases) {
        helper->Reset();
        log.Clear();
        helper->Answer(c.method, c.answer);
        EXPECT_EQ(c.read(sdk), c.expected) << c.method << " answering " << c.answer.TypeName();
        EXPECT_EQ(log.Errors().size(), c.logsError ? 1u : 0u) << c.method << "\n" << log.All();
    }
}

TEST_F(ChannelTest, AFailingNativeCallIsLoggedAndAnswersTheDefault) {
    GameTesting::LogCapture log;
    OstraSDK& sdk = CreateSdk();
    helper->Fail("isRewardedVideoReady");
    helper->Fail("getRemoteConfig");
    helper->Fail("loadRewardedVideo");
    EXPECT_FALSE(sdk.ads->IsRewardedVideoReady("ad_common"));
    EXPECT_EQ(sdk.stats->GetRemoteConfig("rank_show", "2"), "2");
    sdk.ads->LoadRewardedVideo("ad_common");
    ASSERT_EQ(log.Errors().size(), 3u) << log.All();
    EXPECT_NE(log.Errors()[0].find("isRewardedVideoReady"), std::string::npos) << log.Errors()[0];
}

TEST_F(ChannelTest, EventDataThatIsNotJsonIsLoggedAndNotSent) {
    GameTesting::LogCapture log;
    OstraSDK& sdk = CreateSdk();
    sdk.stats->LogEvent("ev", std::string("{not json"));
    sdk.stats->LogEvent("ev", FieldDict{{"bad", std::vector<int>{1}}});
    EXPECT_TRUE(helper->Requests().empty());
    EXPECT_EQ(log.Errors().size(), 2u) << log.All();
}

TEST_F(ChannelTest, StartingConnectsTheChannelOnceAndRegistersTheFourModules) {
    GameTesting::LogCapture log;
    OstraSDK& sdk = CreateSdk();
    EXPECT_TRUE(helper->HasListener());
    EXPECT_EQ(OstraSDK::INSTANCE.Get(), &sdk);
    EXPECT_EQ(sdk.mModuleIntents.at("0"), static_cast<Ostra::ChannelIntent*>(sdk.ads.get()));
    EXPECT_EQ(sdk.mModuleIntents.at("1"), static_cast<Ostra::ChannelIntent*>(sdk.stats.get()));
    EXPECT_EQ(sdk.mModuleIntents.at("2"), static_cast<Ostra::ChannelIntent*>(sdk.auth.get()));
    EXPECT_EQ(sdk.mModuleIntents.at("3"), static_cast<Ostra::ChannelIntent*>(sdk.common.get()));
    EXPECT_FALSE(sdk.ads->IsConsume(0));
    EXPECT_TRUE(Engine::SceneRegistry::Instance().IsDontDestroyOnLoad(sdk.sceneObject()->scene().handle()));
    EXPECT_NE(log.All().find("Ostra SDK init -> SDKBridge"), std::string::npos) << log.All();
}

TEST_F(ChannelTest, AddApiErrorWritesItsLogLineOnEveryPlatform) {
    for (auto platform : {Engine::RuntimePlatform::Android, Engine::RuntimePlatform::LinuxPlayer}) {
        Engine::SceneManager::ResetForTests();
        Ostra::AndroidChannel::ResetForTests();
        Engine::Application::SetPlatform(platform);
        GameTesting::LogCapture log;
        CreateSdk().common->AddApiError("http://127.0.0.1/prod/api/x", "POST", "{}", "", "HTTP 500", 500);
        EXPECT_NE(log.All().find("AddApiError : http://127.0.0.1/prod/api/x : HTTP 500 code : 500"),
                  std::string::npos)
            << log.All();
    }
}

}  // namespace

namespace {

TEST(ChannelTextTest, NumbersAreWrittenShortestAndAnswersAreReadStrictly) {
    using Ostra::ChannelText;
    const std::pair<double, const char*> doubles[] = {
        {1767000000.0, "1767000000"}, {0.25, "0.25"},     {-3.0, "-3"}, {1e20, "1E+20"}, {1.5e-7, "1.5E-07"},
        {1e14, "100000000000000"},    {0.0001, "0.0001"},
    };
    for (const auto& [value, text] : doubles) {
        EXPECT_EQ(ChannelText::Decimal(value), text);
    }
    EXPECT_EQ(ChannelText::Decimal(0.1f), "0.1");
    EXPECT_EQ(ChannelText::Decimal(16777216.0f), "16777216");
    EXPECT_TRUE(ChannelText::ParseBoolean("TRUE"));
    EXPECT_FALSE(ChannelText::ParseBoolean("\tFalse\n"));
    EXPECT_THROW(ChannelText::ParseBoolean("1"), std::invalid_argument);
    EXPECT_EQ(ChannelText::ParseInt("+12"), 12);
    EXPECT_EQ(ChannelText::ParseInt(" -7 "), -7);
    for (const char* bad : {"", "+-1", "1.0", "2147483648", "12 3"}) {
        EXPECT_THROW(ChannelText::ParseInt(bad), std::invalid_argument) << bad;
    }
}

}  // namespace
