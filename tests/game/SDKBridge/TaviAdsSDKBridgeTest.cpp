/*
 * Drives the ad bridge from load to close against the device host and checks both of its ends: the
 * reports a registered callback receives and the calls that reach the native recorder. Load and
 * show requests travel down through the SDK manager to the recorder, while reports come back on
 * the native side's thread, wait in a queue and reach the callback on the main thread. That return
 * path moves only while frames run and the bridge is updated, so the tests wait in a loop that
 * does both. Outside the null-manager case, a manager must exist before the bridge is built,
 * because the bridge registers itself as that manager's listener.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "game/SDKBridge/Ads/TaviAdsSDKBridge.hpp"
#include "game/Tavi/Sdk/AdListenerProxy.hpp"
#include "game/Tavi/Sdk/SdkManager.hpp"
#include "tests/game/SDKBridge/AdsTestSupport.hpp"
#include "tests/game/Tavi/Sdk/TaviTestSupport.hpp"

namespace {

using AdsTesting::Received;
using SDKBridge::Ads::BridgeAdState;
using SDKBridge::Ads::BridgeAdType;
using SDKBridge::Ads::TaviAdsSDKBridge;
using Tavi::Sdk::AdType;
using Tavi::Sdk::AdUnit;
using Tavi::Sdk::SdkManager;

// Only the name and kind are filled in; the other fields keep their defaults, which is enough for
// matching a report to its unit.
AdUnit Unit(const char* name, AdType type) {
    AdUnit unit;
    unit.name = name;
    unit.type = type;
    return unit;
}

// The first SDK adapter on the device host's stand-in for its native side, with the
// bridge over it. The bridge is nobody's choice in the game, so the test dispatches it
// each frame itself, as Bridge would.
class TaviAdsSDKBridgeTest : public TaviTesting::TaviSdkTest {
protected:
    // Each pass updates the bridge before testing the condition, so a report delivered in that
    // pass already counts. A false result means the limit of 10.0 ran out, which is why callers
    // wrap it in ASSERT_TRUE and stop there.
    bool RunUntil(TaviAdsSDKBridge& bridge, const std::function<bool()>& done, const char* what) {
        return world.RunUntil(
            [&] {
                bridge.Update();
                return done();
            },
            10.0, what);
    }
    std::vector<std::string> NativeMethods() const {
        std::vector<std::string> methods;
        for (const TaviTesting::NativeCall& call : recorder->Calls()) {
            // With position 0, rfind can match only at the start of the name, so "isAdsReady" is
            // dropped and "loadInterstitial" stays. Readiness queries repeat while a test waits,
            // and keeping them would make the list depend on how many frames ran.
            if (call.method.rfind("is", 0) != 0) {
                methods.push_back(call.method);
            }
        }
        return methods;
    }
};

TEST_F(TaviAdsSDKBridgeTest, ARewardedVideoIsLoadedShownAndReportedThroughTheQueue) {
    SdkManager& sdk = CreateAndroidSdkManager();  // the shipped units: ad_common is a rewarded video
    TaviAdsSDKBridge bridge(&sdk);
    EXPECT_EQ(sdk.AdListener(), &bridge) << "the bridge listens to the adapter";
    // Loading waits for the SDK's start, which takes some frames to complete.
    ASSERT_TRUE(RunUntil(
        bridge, [&] { return bridge.IsInitialized(); }, "the SDK's start"));
    Received video;
    bridge.RegesterAdState("ad_common", BridgeAdType::RewardedVideo, video.Callback());

    bridge.LoadAds("ad_common", BridgeAdType::RewardedVideo, std::nullopt);
    ASSERT_TRUE(RunUntil(
        bridge, [&] { return video.Has(BridgeAdState::Ready); }, "the ready report"));
    EXPECT_TRUE(bridge.IsAdReady("ad_common", BridgeAdType::RewardedVideo));
    bridge.ShowAd("ad_common", BridgeAdType::RewardedVideo, std::nullopt);
    ASSERT_TRUE(RunUntil(
        bridge, [&] { return video.Has(BridgeAdState::Closed); }, "the video's close"));

    // The wait ends on the first pass that has seen Closed, so the list holds exactly one Ready.
    // The reward has to come after the end of playback and before the close.
    EXPECT_EQ(video.Lines(), (std::vector<std::string>{
                                 "RewardedVideo/Ready/ad_common", "RewardedVideo/Opened/ad_common",
                                 "RewardedVideo/Shown/ad_common", "RewardedVideo/Playended/ad_common",
                                 "RewardedVideo/Rewarded/ad_common", "RewardedVideo/Closed/ad_common"}));
    EXPECT_TRUE(video.AllOnMainThread());
    const std::vector<std::string> methods = NativeMethods();
    // Guards the call to back() below, which is undefined on an empty vector.
    ASSERT_GE(methods.size(), 3u);
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "showRewardedVideo"), 1);
    // The test asks for one load only, so a load standing after the show must come from the
    // bridge's handling of the close.
    EXPECT_EQ(methods.back(), "loadRewardVideo") << "the close loads the next video: " << methods.size();
}

TEST_F(TaviAdsSDKBridgeTest, AnInterstitialGoesToTheManagersInterstitialCalls) {
    SdkManager& sdk = CreateAndroidSdkManager();
    TaviAdsSDKBridge bridge(&sdk);
    ASSERT_TRUE(RunUntil(
        bridge, [&] { return bridge.IsInitialized(); }, "the SDK's start"));
    Received inter;
    bridge.RegesterAdState("ad_int", BridgeAdType::Interstitial, inter.Callback());
    bridge.LoadAds("ad_int", BridgeAdType::Interstitial, std::nullopt);
    // Readiness is polled through the bridge here, not taken from a Ready report as in the
    // rewarded test.
    ASSERT_TRUE(RunUntil(
        bridge, [&] { return bridge.IsAdReady("ad_int", BridgeAdType::Interstitial); }, "the interstitial"));
    bridge.ShowAd("ad_int", BridgeAdType::Interstitial, std::nullopt);
    ASSERT_TRUE(RunUntil(
        bridge, [&] { return inter.Has(BridgeAdState::Closed); }, "the close"));
    const std::vector<std::string> methods = NativeMethods();
    // Only the presence of both calls is checked; their number and order are left open.
    EXPECT_NE(std::find(methods.begin(), methods.end(), "loadInterstitial"), methods.end());
    EXPECT_NE(std::find(methods.begin(), methods.end(), "showInterstitial"), methods.end());
}

TEST_F(TaviAdsSDKBridgeTest, BannersAndNativeAdsAreNeverReadyAndNeverReachTheSdk) {
    SdkManager& sdk = CreateAndroidSdkManager();
    TaviAdsSDKBridge bridge(&sdk);
    ASSERT_TRUE(RunUntil(
        bridge, [&] { return bridge.IsInitialized(); }, "the SDK's start"));
    // Creating the manager already sent the two listener registrations. Without this they would
    // stay in the list and the empty comparison at the end would fail.
    recorder->Clear();
    EXPECT_FALSE(bridge.IsAdReady("ad_native", BridgeAdType::Native));
    // Real settings are passed so that even a fully described native ad is shown to stop at the
    // bridge.
    bridge.LoadAds("ad_native", BridgeAdType::Native, SDKBridge::Ads::AdSettings(1500, 2340, 0, 1080));
    bridge.ShowAd("ad_native", BridgeAdType::Native, std::nullopt);
    bridge.CloseAd("ad_native", BridgeAdType::Native);
    bridge.ShowAd("ad_banner", BridgeAdType::Banner, std::nullopt);  // "ready" once initialised
    bridge.CloseAd("ad_banner", BridgeAdType::Banner);
    // Gives a call that was put off to a later frame the chance to show up before the list is
    // compared.
    world.RunFrames(3);
    EXPECT_EQ(NativeMethods(), std::vector<std::string>{});
}

TEST_F(TaviAdsSDKBridgeTest, ReportsTakeTheUnitsNameAndKindAndReportsWithoutAUnitAreSkipped) {
    SdkManager& sdk = CreateSdkManager();
    TaviAdsSDKBridge bridge(&sdk);
    // One unit for each kind, added by hand because this manager is created without the Android
    // managers that append the configured units. Native and unknown units both come out as
    // "Unknown" in the expected lines.
    Tavi::Sdk::AdsHelper::ads.Append({Unit("ad_common", AdType::rewarded), Unit("ad_int", AdType::inter),
                                      Unit("ad_banner", AdType::banner), Unit("ad_wall", AdType::offerwall),
                                      Unit("ad_native", AdType::native), Unit("mystery", AdType::unknown)});
    Received everything;
    // This single registration receives the reports of all six units, whatever their name or kind.
    bridge.RegesterAdState("", BridgeAdType::Unknown, everything.Callback());
    // From a thread of the native side, as it reports.
    std::thread native([] {
        Tavi::Sdk::AdListenerProxy proxy;
        proxy.ready("rewarded", "ad_common");
        proxy.opened("inter", "ad_int");
        proxy.shown("banner", "ad_banner");
        proxy.clicked("offerwall", "ad_wall");
        proxy.error("native", "ad_native", 3, "no fill");
        proxy.playended("unknown", "mystery");
        proxy.closed("inter", "no_such_unit");  // matches no configured unit
        proxy.rewarded("rewarded", "ad_common");
    });
    // Joining first means all eight reports have been made before the main thread starts to
    // deliver them.
    native.join();
    // Eight reports go in and the one for "no_such_unit" is skipped, which leaves seven to wait
    // for.
    ASSERT_TRUE(RunUntil(
        bridge, [&] { return everything.seen.size() >= 7; }, "the reports"));
    // Extra frames and one more update would bring a wrongly delivered eighth report into the
    // comparison below.
    world.RunFrames(3);
    bridge.Update();
    EXPECT_EQ(everything.Lines(),
              (std::vector<std::string>{"RewardedVideo/Ready/ad_common", "Interstitial/Opened/ad_int",
                                        "Banner/Shown/ad_banner", "Offerwall/Clicked/ad_wall",
                                        "Unknown/Error/ad_native", "Unknown/Playended/mystery",
                                        "RewardedVideo/Rewarded/ad_common"}));
    // The proxy was given code 3 and "no fill", but the bridge's callback sees neither. The
    // adapter's own listener does receive both.
    const AdsTesting::Seen* error = everything.First(BridgeAdState::Error);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->errorCode, 0);
    EXPECT_EQ(error->errorMessage, "");
}

TEST_F(TaviAdsSDKBridgeTest, WithoutAManagerNothingIsInitialisedAndAGoneBridgeStopsListening) {
    {
        // An explicit null manager has to be tolerated by each call, with readiness answered as
        // false.
        TaviAdsSDKBridge none(nullptr);
        EXPECT_FALSE(none.IsInitialized());
        EXPECT_FALSE(none.IsAdReady("ad_common", BridgeAdType::RewardedVideo));
        none.LoadAds("ad_common", BridgeAdType::RewardedVideo, std::nullopt);  // dropped
    }
    SdkManager& sdk = CreateSdkManager();
    {
        // The inner block ends the bridge's life while the manager lives on, so the check after it
        // depends on the destructor taking the listener away.
        TaviAdsSDKBridge bridge;  // takes the running manager
        EXPECT_EQ(sdk.AdListener(), &bridge);
    }
    EXPECT_EQ(sdk.AdListener(), nullptr) << "the manager never calls a gone bridge";
}

}  // namespace
