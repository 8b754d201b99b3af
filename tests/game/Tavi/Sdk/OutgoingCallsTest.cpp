/*
 * Checks the outgoing half of the SDK adapter: each operation on the manager becomes one named
 * call with typed arguments on the native object, and the answer comes back as a plain value. The
 * recorder notes the calls on their way to the device host, which answers from its device profile
 * and keeps a record of analytics events. The native side in use is settled when the Android
 * managers are set up, so a test that changes or removes the host does so before that.
 */
#include <gtest/gtest.h>

#include <functional>

#include "device/DeviceHost.hpp"
#include "game/Tavi/Sdk/SdkManager.hpp"
#include "tests/engine/platform/PlayerPrefsTestSupport.hpp"
#include "tests/game/Tavi/Sdk/TaviTestSupport.hpp"

namespace {

using Engine::JavaArgs;
using Engine::JavaValue;
using Tavi::Sdk::SdkManager;

class TaviOutgoingCallsTest : public TaviTesting::TaviSdkTest {};

TEST_F(TaviOutgoingCallsTest, CreationHandsTheNativeManagerBothListenerProxies) {
    CreateAndroidSdkManager();
    const auto calls = recorder->Calls();
    // Stops the test before the indexing below if a registration is missing.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "setAdListener");
    // The proxies have to present themselves under these exact Java class names, since Java code
    // knows a listener by its type.
    EXPECT_EQ(calls[0].args.at(0).Get<Engine::JavaObject>("listener").ClassName(),
              "com.dunmo.sdk.AdListener");
    EXPECT_EQ(calls[1].method, "setMessageCallBackListener");
    EXPECT_EQ(calls[1].args.at(0).Get<Engine::JavaObject>("listener").ClassName(),
              "com.dunmo.sdk.MessageListener");
}

TEST_F(TaviOutgoingCallsTest, EveryOperationReachesTheNativeManagerWithItsJavaNameAndArguments) {
    SdkManager& sdk = CreateAndroidSdkManager();
    // The expected row calls ToJson on this same object, so the table proves that the text arrives
    // whole but not what it contains.
    Tavi::Sdk::TaviNativeAdViewAttributes attributes(10, 20, 300, 200, 720, 1280);
    attributes.setBackgroundColor("#FFFFFF");
    // Each row runs one operation and names the Java method and arguments it must produce. Return
    // values are ignored here. Method names are not always the C++ ones:
    // SetGameAnalyticCustomDimension arrives as logGameAnalyticCustomDimension. Argument types
    // count too, so whole numbers are written as int32_t and the event value as a double;
    // ProgressState::complete is sent as the integer 2.
    const struct {
        std::function<void()> operation;
        const char* method;
        JavaArgs args;
    } cases[] = {
        {[&] { sdk.IsAdsReady(); }, "isAdsReady", {}},
        {[&] { sdk.IsRewardedVideoReady("ad_common"); }, "isRewardedVideoReady", {"ad_common"}},
        {[&] { sdk.LoadRewardVideo("ad_common"); }, "loadRewardVideo", {"ad_common"}},
        {[&] { sdk.ShowRewardedVideo("ad_common"); }, "showRewardedVideo", {"ad_common"}},
        {[&] { sdk.IsInterstitialReady("ad_int"); }, "isInterstitialReady", {"ad_int"}},
        {[&] { sdk.LoadInterstitial("ad_int"); }, "loadInterstitial", {"ad_int"}},
        {[&] { sdk.ShowInterstitial("ad_int"); }, "showInterstitial", {"ad_int"}},
        {[&] { sdk.IsOfferWallReady("ad_offerwall"); }, "isOfferWallReady", {"ad_offerwall"}},
        {[&] { sdk.LoadOfferWall("ad_offerwall"); }, "loadOfferWall", {"ad_offerwall"}},
        {[&] { sdk.ShowOfferWall("ad_offerwall"); }, "showOfferWall", {"ad_offerwall"}},
        {[&] { sdk.ShowBanner("ad_banner"); }, "showBanner", {"ad_banner"}},
        {[&] { sdk.RemoveBanner("ad_banner"); }, "removeBanner", {"ad_banner"}},
        {[&] { sdk.ShowNativeAd("ad_native", attributes); },
         "showNativeAd",
         {"ad_native", attributes.ToJson()}},
        {[&] { sdk.RemoveNativeAd("ad_native"); }, "removeNativeAd", {"ad_native"}},
        {[&] { sdk.GetCreditedValue("ad_offerwall"); }, "getCreditedValue", {"ad_offerwall"}},
        {[&] { sdk.SetUserId("u-42"); }, "setUserId", {"u-42"}},
        {[&] { sdk.IsEventTrackerReady(); }, "isEventTrackerReady", {}},
        {[&] { sdk.LogFireBaseEvent("cus_login", R"({"uid":"u1"})"); },
         "logFireBaseEvent",
         {"cus_login", R"({"uid":"u1"})"}},
        {[&] { sdk.LogAppsFlyerEvent("af_ad_view", "{}"); }, "logAppsFlyerEvent", {"af_ad_view", "{}"}},
        {[&] { sdk.LogGameAnalyticEvent("spin", 2.5); }, "logGameAnalyticEvent", {"spin", 2.5}},
        {[&] { sdk.LogGameAnalyticGameProgress(Tavi::Sdk::ProgressState::complete, "w1", "s2", "l3", 70); },
         "logGameAnalyticGameProgress",
         {int32_t{2}, "w1", "s2", "l3", int32_t{70}}},
        {[&] { sdk.SetGameAnalyticCustomDimension(1, "FreeUser"); },
         "logGameAnalyticCustomDimension",
         {int32_t{1}, "FreeUser"}},
        {[&] { sdk.IsRemoteConfigReady(); }, "isRemoteConfigReady", {}},
        {[&] { sdk.GetRemoteConfig("ad_type"); }, "getRemoteConfig", {"ad_type"}},
        {[&] { sdk.GetChannel(); }, "getChannel", {}},
        {[&] { sdk.GetCountryCode(); }, "getCountryCode", {}},
        {[&] { sdk.GetSystemVersion(); }, "getSystemVersion", {}},
        {[&] { sdk.GetDeviceId(); }, "getDeviceId", {}},
        {[&] { sdk.GetAppVersionName(); }, "getAppVersionName", {}},
        {[&] { sdk.GetDeepLinkUrlScheme(); }, "getDeepLinkUrlScheme", {}},
        {[&] { sdk.FacebookLogin([](const Tavi::Sdk::FbLoginResult&) {}); }, "facebookLogin", {}},
        {[&] { sdk.RateUs(); }, "rateUs", {}},
        {[&] { sdk.FacebookLogout(); }, "facebookLogout", {}},
    };
    for (const auto& c : cases) {
        // Removes the calls of the row before, and for the first row the two listener
        // registrations.
        recorder->Clear();
        c.operation();
        const auto calls = recorder->Calls();
        // Exactly one call also means that no operation adds a query of its own: showing a video
        // does not first ask whether it is ready.
        ASSERT_EQ(calls.size(), 1u) << c.method;
        EXPECT_EQ(calls[0].method, c.method);
        EXPECT_EQ(calls[0].args, c.args) << c.method;
    }
    EXPECT_TRUE(world.Logged(Engine::LogType::Error).empty()) << "the device host took every call as sent";
}

TEST_F(TaviOutgoingCallsTest, KeychainCallsAndTheUnitListStayOnTheGameSide) {
    SdkManager& sdk = CreateAndroidSdkManager();
    recorder->Clear();
    sdk.setKeychainValue("token", "abc");
    // Setting a value does not make it readable here; the lookup gives an empty string.
    EXPECT_EQ(sdk.getKeychainValueWithKey("token"), "");
    EXPECT_EQ(sdk.getAllAdUnit().size(), Tavi::Sdk::AdsHelper::ads.Snapshot().size());
    EXPECT_TRUE(recorder->Calls().empty());
    // An Apple login fails loudly with an exception, so a caller is not left waiting for a
    // callback.
    EXPECT_THROW(sdk.AppleLogin([](const Tavi::Sdk::AppleLoginResult&) {}),
                 Tavi::Sdk::NotImplementedException);
}

TEST_F(TaviOutgoingCallsTest, TheHostAnswersFromTheDeviceProfileAndRecordsTheEvents) {
    PlayerPrefsTest::WriteFile(world.DataDir() / "device.json",
                               R"({"channel":"xiaomi","country_code":"SG","system_version":"12",)"
                               R"("device_id":"dev-1","remote_config":{"ad_type":"2"}})");
    DeviceHost::HostOptions options;
    options.timeScale = world.Device().Options().timeScale;
    // Installed after the profile is written and before the manager is created, so the answers
    // below come from these values. The time scale is kept from the host it replaces.
    DeviceHost::Install(world.DataDir(), options);

    SdkManager& sdk = CreateAndroidSdkManager();
    EXPECT_EQ(sdk.GetChannel(), "xiaomi");
    EXPECT_EQ(sdk.GetCountryCode(), "SG");
    EXPECT_EQ(sdk.GetSystemVersion(), "12");
    EXPECT_EQ(sdk.GetDeviceId(), "dev-1");
    EXPECT_TRUE(sdk.IsRemoteConfigReady());
    EXPECT_EQ(sdk.GetRemoteConfig("ad_type"), "2");
    // A key the profile does not list gives an empty string, not an error.
    EXPECT_EQ(sdk.GetRemoteConfig("rank_show"), "");
    EXPECT_TRUE(sdk.IsEventTrackerReady());

    sdk.LogAppsFlyerEvent("af_ad_view", R"({"af_adrev_ad_type":"ad_int"})");
    sdk.LogGameAnalyticEvent("spin", 3);
    const auto lines = Analytics();
    // Only the two events are recorded; the queries above leave no line.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["method"], "logAppsFlyerEvent");
    EXPECT_EQ(lines[0]["name"], "af_ad_view");
    // The event's JSON text is recorded as a parsed object inside an array, so it is compared as
    // JSON and spacing does not matter.
    EXPECT_EQ(lines[0]["parameters"], TaviTesting::Json::parse(R"([{"af_adrev_ad_type":"ad_int"}])"));
    EXPECT_EQ(lines[1]["method"], "logGameAnalyticEvent");
    // The integer 3 was passed, but the value travels as a double.
    EXPECT_EQ(lines[1]["parameters"][0], 3.0);
}

TEST_F(TaviOutgoingCallsTest, AMissingNativeSideIsLoggedAndEveryCallGivesItsDefault) {
    // Has to come before the managers are set up, because that is when the native class is looked
    // up.
    DeviceHost::Uninstall();  // a phone without the SDK's library
    SdkManager& sdk = CreateSdkManager();
    // Without an argument the adapter finds the native object by itself, whereas other tests hand
    // it the recorder. The failed lookup is logged and not thrown.
    sdk.UseAndroidManagers();
    EXPECT_TRUE(world.LoggedContaining(Engine::LogType::Error, "java.lang.ClassNotFoundException"));
    // With no native object, each query falls back to its type's neutral value: false, 0 or an
    // empty string.
    EXPECT_FALSE(sdk.IsAdsReady());
    EXPECT_FALSE(sdk.IsRewardedVideoReady("ad_common"));
    EXPECT_EQ(sdk.GetCreditedValue("ad_offerwall"), 0);
    EXPECT_FALSE(sdk.IsEventTrackerReady());
    EXPECT_EQ(sdk.GetRemoteConfig("ad_type"), "");
    EXPECT_EQ(sdk.GetChannel(), "");
    sdk.LoadRewardVideo("ad_common");  // logged, nothing thrown
    EXPECT_TRUE(world.LoggedContaining(Engine::LogType::Error, "[Tavi] loadRewardVideo failed"));
}

}  // namespace
