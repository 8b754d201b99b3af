/*
 * Drives the ads bridge against a simulated Android device and checks both directions: the channel
 * requests an operation sends and the reports that come back to listeners. StartDevice has to come
 * first in a test, because it installs the host and obtains the bridge that the other helpers use.
 * Operations then go in through the bridge, the world runs frames until a condition holds, and the
 * host's call history and the Received logs are compared with what is expected. Delays such as the
 * held close and the retry are measured in game time.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "device/DeviceHost.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Application.hpp"
#include "game/Ostra/AndroidChannel.hpp"
#include "game/SDKBridge/Ads/OstraAdsSDKBridge.hpp"
#include "game/SDKBridge/Bridge.hpp"
#include "tests/game/SDKBridge/AdsTestSupport.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using AdsTesting::Received;
using Json = nlohmann::ordered_json;
using SDKBridge::Bridge;
using SDKBridge::Ads::AdSettings;
using SDKBridge::Ads::BridgeAdState;
using SDKBridge::Ads::BridgeAdType;
using S = BridgeAdState;

// The bridge on an Android device played by the real device host with the given
// profile (its delays shortened), the ads SDK initialised.
class AdsBridgeDeviceTest : public ::testing::Test {
protected:
    // The order matters. The profile is on disk before the host is installed on that directory,
    // since the stream is a temporary that closes with its statement. The platform is set and the
    // channel reset before the bridge is asked for, so that it comes up under these settings. The
    // profile is taken by value, so the two entries added to it do not reach the caller, and a
    // profile without an "ads" object gets one from operator[].
    void StartDevice(Json profile, Engine::RuntimePlatform platform = Engine::RuntimePlatform::Android) {
        profile["ads"]["init_delay"] = 0;
        profile["ads"]["seed"] = 7;
        std::ofstream(world.DataDir() / "device.json") << profile.dump(2);
        DeviceHost::HostOptions options;
        options.timeScale = 0.002;
        host = &DeviceHost::Install(world.DataDir(), options);
        Engine::Application::SetPlatform(platform);
        Ostra::AndroidChannel::ResetForTests();
        bridge = &TestSupport::Require(Bridge::Instance(), "the bridge");
    }
    // The platform and the channel's state are global and outlive the fixture. Without this the
    // iOS test would leave its platform behind for whichever test runs next in the process.
    void TearDown() override {
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
        Ostra::AndroidChannel::ResetForTests();
    }

    // Loads the ad and runs until the SDK has it ready.
    bool LoadUntilReady(const std::string& placement, BridgeAdType type) {
        // The load finishes some frames later, so readiness is polled for up to 10 seconds. The
        // caller has to assert on the result before it shows the ad.
        bridge->LoadAd(placement, type);
        return world.RunUntil([&] { return bridge->IsAdReady(placement, type); }, 10.0,
                              "the ad " + placement);
    }

    // The calls the game made of the ads module, without the readiness questions.
    std::vector<Json> AdRequests() const { return AdsTesting::AdRequestsSeenBy(*host); }
    // Counts from the last ClearHistory, or from the start of the device if there was none.
    size_t CountOf(const std::string& method) const { return AdsTesting::CountAdRequests(*host, method); }

    TestSupport::TestWorld world;
    // Both pointers are null until StartDevice sets them, and the fixture deletes neither.
    DeviceHost::Host* host = nullptr;
    Bridge* bridge = nullptr;
};

// A rewarded video on a device whose rewards come before the close, after it, or never.
struct RewardCase {
    // Serves as the profile's "reward" value and as the suffix of the test name, so it must be
    // unique and hold just letters, digits and underscores.
    const char* reward;
    std::vector<BridgeAdState> seen;
};

// GoogleTest finds this through argument-dependent lookup and prints the reward word for a failing
// case instead of the bytes of the struct.
void PrintTo(const RewardCase& c, std::ostream* out) {
    *out << c.reward;
}

class RewardedVideoTest : public AdsBridgeDeviceTest, public ::testing::WithParamInterface<RewardCase> {};

// Shows one rewarded video and compares the whole report sequence. The "before_close" and
// "after_close" devices must give the same sequence: a close that arrives ahead of its reward is
// held back until the reward has gone out.
TEST_P(RewardedVideoTest, ReportsReachListenersOnTheMainThreadWithTheRewardBeforeTheClose) {
    const RewardCase& c = GetParam();
    StartDevice({{"ads", {{"kinds", {{"rewarded_video", {{"reward", c.reward}}}}}}}});
    ASSERT_TRUE(world.RunUntil([&] { return bridge->IsAdsInitialized(); }, 5.0, "the SDK's start"));
    Received common;
    Received other;
    bridge->RegesterAdState("ad_common", BridgeAdType::RewardedVideo, common.Callback());
    // Same ad type but another placement. It shows that reports are told apart by placement and
    // not just by type.
    bridge->RegesterAdState("ad_card", BridgeAdType::RewardedVideo, other.Callback());
    ASSERT_TRUE(LoadUntilReady("ad_common", BridgeAdType::RewardedVideo));
    // Readiness and the Ready report are separate signals. Waiting for the report before the log
    // is cleared keeps a late Ready out of the sequence compared below.
    ASSERT_TRUE(world.RunUntil([&] { return common.Has(S::Ready); }, 5.0, "the Ready report"));
    common.seen.clear();

    bridge->ShowAd("ad_common", BridgeAdType::RewardedVideo);
    ASSERT_TRUE(world.RunUntil([&] { return common.Has(S::Closed); }, 10.0, "the close"));
    // An exact comparison, so an extra, missing or misplaced report fails as well.
    EXPECT_EQ(common.States(), c.seen);
    EXPECT_TRUE(common.AllOnMainThread());
    EXPECT_TRUE(other.seen.empty()) << "another placement hears nothing";
    const AdsTesting::Seen* closed = common.First(S::Closed);
    const AdsTesting::Seen* ended = common.First(S::Playended);
    // Both pointers are dereferenced next, so a missing report has to end the test here.
    ASSERT_TRUE(closed != nullptr && ended != nullptr);
    // Measured from the end of playback to the moment the listener got the close, both in game
    // time.
    const double closedAfter = closed->time - ended->time;
    // Compared as a string, since comparing two char pointers would compare addresses. The half
    // second above 3.0 leaves room for frame steps and for the gap between the end of playback and
    // the close.
    if (std::string(c.reward) == "never") {
        EXPECT_GE(closedAfter, 3.0) << "the close waited 3 seconds for a reward that never came";
        EXPECT_LT(closedAfter, 3.5);
    } else {
        EXPECT_LT(closedAfter, 1.0) << "a rewarded close is not held";
    }

    // The close loaded the next ad of the placement at once.
    EXPECT_EQ(CountOf("loadRewardedVideo"), 2u);
    // The two loads counted above are the one from LoadUntilReady and the one the close set off.
    // The test asks for no further load itself, so this readiness comes from the second.
    EXPECT_TRUE(world.RunUntil([&] { return bridge->IsAdReady("ad_common", BridgeAdType::RewardedVideo); },
                               5.0, "the next ad"));
}

// The last argument names the tests after their reward word, which gives names ending in
// "before_close", "after_close" and "never" instead of index numbers.
INSTANTIATE_TEST_SUITE_P(
    Rewards, RewardedVideoTest,
    ::testing::Values(RewardCase{"before_close", {S::Opened, S::Shown, S::Playended, S::Rewarded, S::Closed}},
                      RewardCase{"after_close", {S::Opened, S::Shown, S::Playended, S::Rewarded, S::Closed}},
                      RewardCase{"never", {S::Opened, S::Shown, S::Playended, S::Closed}}),
    [](const ::testing::TestParamInfo<RewardCase>& param) { return std::string(param.param.reward); });

// A fill rate of 0 makes every load of this placement fail, so the test can time the gap between a
// failure report and the next load. The listener's log gives the failure time and the host's
// history gives the load count.
TEST_F(AdsBridgeDeviceTest, AFailedLoadIsTriedAgainTenSecondsLater) {
    StartDevice({{"ads",
                  {{"placements",
                    {{"ad_int", {{"fill_rate", 0}, {"error_code", 204}, {"error_message", "no ad"}}}}}}}});
    ASSERT_TRUE(world.RunUntil([&] { return bridge->IsAdsInitialized(); }, 5.0, "the SDK's start"));
    Received interstitial;
    auto token = bridge->RegesterAdState("ad_int", BridgeAdType::Interstitial, interstitial.Callback());
    bridge->LoadAd("ad_int", BridgeAdType::Interstitial);
    ASSERT_TRUE(world.RunUntil([&] { return interstitial.Has(S::Error); }, 5.0, "the failed load"));
    ASSERT_NE(interstitial.First(S::Error), nullptr);
    // A copy, not a reference: the second failure is appended to the same vector and may move its
    // storage, while this time is still needed below.
    const AdsTesting::Seen error = interstitial.seen.front();
    EXPECT_EQ(error.errorCode, 204);
    EXPECT_EQ(error.errorMessage, "no ad");
    EXPECT_EQ(error.placement, "ad_int");
    EXPECT_EQ(CountOf("loadInterstitial"), 1u);

    // The limit of 12 seconds lies above the expected 10, so a slightly late retry still reaches
    // the precise bounds below instead of timing out here.
    ASSERT_TRUE(world.RunUntil([&] { return CountOf("loadInterstitial") == 2; }, 12.0, "the second load"));
    const double waited = Engine::Time::time() - error.time;
    EXPECT_GE(waited, 10.0);
    EXPECT_LT(waited, 10.5);
    // It fails again, and so it goes on: one load per failure, ten seconds apart.
    ASSERT_TRUE(world.RunUntil([&] { return interstitial.seen.size() == 2; }, 5.0, "the second failure"));
    // Five seconds is half the retry delay, so a third load in this span would mean that a failure
    // had scheduled more than one retry or an early one.
    world.RunFor(5.0);
    EXPECT_EQ(CountOf("loadInterstitial"), 2u);
    // The callback points into the local log, so it is taken off before that log goes out of
    // scope.
    bridge->UnRegisterAdState(token);
}

// Runs the operations one after another on a single bridge and compares the requests each one
// sends. No frames run between an operation and its check, so the request has to go out during the
// call itself.
TEST_F(AdsBridgeDeviceTest, EachOperationSendsItsChannelRequest) {
    StartDevice(Json::object());
    ASSERT_TRUE(world.RunUntil([&] { return bridge->IsAdsInitialized(); }, 5.0, "the SDK's start"));
    ASSERT_NE(dynamic_cast<SDKBridge::Ads::OstraAdsSDKBridge*>(bridge->AdsBridge()), nullptr);
    struct Case {
        const char* what;
        std::function<void()> operation;
        // The expected list of [method, params] pairs; an empty array means the operation must
        // send nothing.
        Json requests;
    };
    // The cases share the bridge's state, so their order counts. The interstitial that is not
    // ready uses a placement that no case loads, and the native load without a rectangle uses one
    // that never got settings. In the last case AdSettings takes top, bottom, left, right as 1518,
    // 2340, 0, 1080, while the request carries left, right, top, bottom as 0, 1080, 1518, 2340.
    const Case cases[] = {
        {"a banner of a height", [&] { bridge->ShowAd("ad_banner", BridgeAdType::Banner, AdSettings(120)); },
         R"([["showBanner", ["ad_banner", 120]]])"_json},
        {"a banner without settings", [&] { bridge->ShowAd("ad_banner", BridgeAdType::Banner); },
         R"([["showBanner", ["ad_banner"]]])"_json},
        {"a banner off", [&] { bridge->CloseAd("ad_banner", BridgeAdType::Banner); },
         R"([["removeBanner", ["ad_banner"]]])"_json},
        {"banners are never loaded", [&] { bridge->LoadAd("ad_banner", BridgeAdType::Banner); },
         Json::array()},
        {"an interstitial load", [&] { bridge->LoadAd("ad_int", BridgeAdType::Interstitial); },
         R"([["loadInterstitial", ["ad_int"]]])"_json},
        {"a rewarded video load", [&] { bridge->LoadAd("ad_card", BridgeAdType::RewardedVideo); },
         R"([["loadRewardedVideo", ["ad_card"]]])"_json},
        {"an interstitial not ready is not shown",
         [&] { bridge->ShowAd("ad_abovefold", BridgeAdType::Interstitial); }, Json::array()},
        {"closing an interstitial does nothing",
         [&] { bridge->CloseAd("ad_int", BridgeAdType::Interstitial); }, Json::array()},
        {"other types are never loaded or shown",
         [&] {
             bridge->LoadAd("ad_wall", BridgeAdType::Offerwall);
             bridge->ShowAd("ad_wall", BridgeAdType::Offerwall);
             bridge->ShowAd("ad_button", BridgeAdType::Button);
         },
         Json::array()},
        {"a native load without a kept rectangle is skipped",
         [&] { bridge->LoadAd("ad_native_hongbao_open", BridgeAdType::Native); }, Json::array()},
        {"a native load at the settings' rectangle (top, bottom, left, right)",
         [&] { bridge->LoadAd("ad_native", BridgeAdType::Native, AdSettings(1518, 2340, 0, 1080)); },
         R"([["loadNative", ["ad_native", "", 0, 1080, 1518, 2340]]])"_json},
    };
    for (const Case& c : cases) {
        // Drops the requests of the case before, so the comparison sees just this one's.
        host->ClearHistory();
        c.operation();
        EXPECT_EQ(Json(AdRequests()), c.requests) << c.what;
    }
}

// Loads a native ad with a rectangle, shows it and closes it. The close must send the removal at
// once and, one frame later, a new load with the same rectangle although nobody passed it again.
TEST_F(AdsBridgeDeviceTest, ANativeAdTakenOffIsLoadedAgainAtItsKeptRectangle) {
    StartDevice(Json::object());
    ASSERT_TRUE(world.RunUntil([&] { return bridge->IsAdsInitialized(); }, 5.0, "the SDK's start"));
    Received native;
    Received channelNative;  // the channel numbers native ads 4, the bridge's Offerwall
    auto nativeToken = bridge->RegesterAdState("ad_native", BridgeAdType::Native, native.Callback());
    auto channelToken =
        bridge->RegesterAdState("ad_native", BridgeAdType::Offerwall, channelNative.Callback());
    bridge->LoadAd("ad_native", BridgeAdType::Native, AdSettings(1518, 2340, 0, 1080));
    ASSERT_TRUE(world.RunUntil([&] { return bridge->IsAdReady("ad_native", BridgeAdType::Native); }, 5.0,
                               "the native ad"));
    bridge->ShowAd("ad_native", BridgeAdType::Native);
    // Waits on the Offerwall listener, because that is the type under which the channel's native
    // reports arrive.
    ASSERT_TRUE(world.RunUntil([&] { return channelNative.Has(S::Shown); }, 5.0, "the native ad on screen"));

    host->ClearHistory();
    bridge->CloseAd("ad_native", BridgeAdType::Native);
    // Checked before a frame runs: the removal goes out inside CloseAd, while the reload waits for
    // the dispatch of the Closed report.
    EXPECT_EQ(Json(AdRequests()), R"([["removeNative", ["ad_native", ""]]])"_json);
    world.RunFrames(1);
    EXPECT_EQ(native.Lines(), std::vector<std::string>{"Native/Closed/ad_native"})
        << "the bridge's own close is the only native report";
    // The history was not cleared after the close, so the removal is still first and the reload
    // follows it.
    EXPECT_EQ(
        Json(AdRequests()),
        R"([["removeNative", ["ad_native", ""]], ["loadNative", ["ad_native", "", 0, 1080, 1518, 2340]]])"_json);
    const std::vector<BridgeAdState> channelStates = channelNative.States();
    ASSERT_GE(channelStates.size(), 3u);
    // Compares the first three reports and leaves open what follows them, such as reports that
    // come after the removal. The size check above keeps begin() + 3 inside the vector.
    EXPECT_EQ(std::vector<BridgeAdState>(channelStates.begin(), channelStates.begin() + 3),
              (std::vector<BridgeAdState>{S::Ready, S::Opened, S::Shown}));
    bridge->UnRegisterAdState(nativeToken);
    bridge->UnRegisterAdState(channelToken);
}

// Puts every operation through an uninitialised bridge and expects no effect. The frames before
// and after give a start or a queued request the chance to show up.
TEST_F(AdsBridgeDeviceTest, OnIosTheChannelBridgeIsChosenButNeverInitialised) {
    StartDevice(Json::object(), Engine::RuntimePlatform::IPhonePlayer);
    world.RunFrames(3);
    ASSERT_NE(dynamic_cast<SDKBridge::Ads::OstraAdsSDKBridge*>(bridge->AdsBridge()), nullptr);
    EXPECT_FALSE(bridge->IsAdsInitialized());
    for (const BridgeAdType type : {BridgeAdType::Banner, BridgeAdType::Interstitial,
                                    BridgeAdType::RewardedVideo, BridgeAdType::Native}) {
        EXPECT_FALSE(bridge->IsAdReady("ad_common", type));
        bridge->LoadAd("ad_common", type, AdSettings(1, 2, 3, 4));
        bridge->ShowAd("ad_common", type);
        bridge->CloseAd("ad_common", type);
    }
    world.RunFrames(2);
    // Looks at the raw call list, not the filtered one, so even a readiness question would fail
    // the test.
    EXPECT_TRUE(host->Calls().empty()) << "nothing reaches a native side";
}

}  // namespace
