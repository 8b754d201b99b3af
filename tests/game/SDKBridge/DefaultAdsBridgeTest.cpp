#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Application.hpp"
#include "engine/scene/FindObjects.hpp"
#include "game/Ostra/AndroidChannel.hpp"
#include "game/Ostra/OstraSDK.hpp"
#include "game/SDKBridge/Ads/DefaultAdsBridge.hpp"
#include "game/SDKBridge/Bridge.hpp"
#include "tests/game/SDKBridge/AdsTestSupport.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using AdsTesting::Received;
using SDKBridge::Bridge;
using SDKBridge::Ads::AdSettings;
using SDKBridge::Ads::BridgeAdState;
using SDKBridge::Ads::BridgeAdType;
using Lines = std::vector<std::string>;

// The bridge off the phone: no SDK, ads succeed at once.
class DefaultAdsBridgeTest : public ::testing::Test {
protected:
    // The platform is set before the bridge is asked for, since the kind of ads bridge depends on
    // it. The frame at the end gets the start-up dispatch out of the way before a test begins.
    void SetUp() override {
        Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
        Ostra::AndroidChannel::ResetForTests();
        bridge = &TestSupport::Require(Bridge::Instance(), "the bridge");
        everything = bridge->RegesterAdState("", BridgeAdType::Unknown, all.Callback());
        world.RunFrames(1);
    }
    // Puts back the global platform and channel state, which the other ads tests expect to be
    // Android.
    void TearDown() override {
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
        Ostra::AndroidChannel::ResetForTests();
    }

    // Declared first, so it exists before the other members and is destroyed after them.
    TestSupport::TestWorld world;
    Bridge* bridge = nullptr;
    Received all;  // the catch-all listener
    SDKBridge::Ads::AdListennerToken everything;
};

// Goes through readiness by type, then runs each operation and compares the full list of reports
// one frame later.
TEST_F(DefaultAdsBridgeTest, AdsAreReadyAndSucceedAtOnceAndListenersHearThemInTheNextDispatch) {
    ASSERT_NE(dynamic_cast<SDKBridge::Ads::DefaultAdsBridge*>(bridge->AdsBridge()), nullptr);
    EXPECT_TRUE(Engine::FindObjectsOfType<Ostra::OstraSDK>().empty()) << "no SDK channel off the phone";
    EXPECT_TRUE(bridge->IsAdsInitialized());
    struct Ready {
        BridgeAdType type;
        bool ready;
    };
    // Native is not ready here although its load succeeds, which explains the native rows below: a
    // show is refused, while a load goes through.
    for (const Ready& r : {Ready{BridgeAdType::Banner, true}, Ready{BridgeAdType::Interstitial, true},
                           Ready{BridgeAdType::RewardedVideo, true}, Ready{BridgeAdType::Native, false},
                           Ready{BridgeAdType::Offerwall, false}, Ready{BridgeAdType::Button, false},
                           Ready{BridgeAdType::Unknown, false}}) {
        EXPECT_EQ(bridge->IsAdReady("ad_common", r.type), r.ready)
            << Received::Line(r.type, BridgeAdState::Ready, "");
    }

    struct Case {
        const char* what;
        std::function<void()> operation;
        // In order and complete; an empty list means the operation must cause no report.
        Lines heard;  // by the catch-all listener
    };
    // One bridge serves all the cases in turn. A rewarded video reports Rewarded ahead of Closed,
    // so its close is not held and all five reports fit in one frame. Interstitials and rewarded
    // videos are ready all the time, so no Ready follows their close; a native ad is not, so its
    // close brings a reload, and the Ready of that reload is heard in the same dispatch.
    const Case cases[] = {
        {"a rewarded video",
         [&] { bridge->ShowAd("ad_common", BridgeAdType::RewardedVideo); },
         {"RewardedVideo/Opened/ad_common", "RewardedVideo/Shown/ad_common",
          "RewardedVideo/Playended/ad_common", "RewardedVideo/Rewarded/ad_common",
          "RewardedVideo/Closed/ad_common"}},
        {"an interstitial",
         [&] { bridge->ShowAd("ad_int", BridgeAdType::Interstitial); },
         {"Interstitial/Opened/ad_int", "Interstitial/Shown/ad_int", "Interstitial/Playended/ad_int",
          "Interstitial/Closed/ad_int"}},
        {"a banner",
         [&] { bridge->ShowAd("ad_banner", BridgeAdType::Banner, AdSettings(100)); },
         {"Banner/Opened/ad_banner", "Banner/Shown/ad_banner"}},
        {"a banner off",
         [&] { bridge->CloseAd("ad_banner", BridgeAdType::Banner); },
         {"Banner/Closed/ad_banner"}},
        {"a native ad is never ready, so never shown",
         [&] { bridge->ShowAd("ad_native", BridgeAdType::Native); },
         {}},
        {"a native load",
         [&] { bridge->LoadAd("ad_native", BridgeAdType::Native, AdSettings(1, 2, 3, 4)); },
         {"Native/Ready/ad_native"}},
        {"a native ad off, and the reload its close brings in the same dispatch",
         [&] { bridge->CloseAd("ad_native", BridgeAdType::Native); },
         {"Native/Closed/ad_native", "Native/Ready/ad_native"}},
        {"a ready ad is not loaded again", [&] { bridge->LoadAd("ad_int", BridgeAdType::Interstitial); }, {}},
        {"closing an interstitial does nothing",
         [&] { bridge->CloseAd("ad_int", BridgeAdType::Interstitial); },
         {}},
        {"an ad without a placement",
         [&] { bridge->ShowAd("", BridgeAdType::Interstitial); },
         {"Interstitial/Opened/", "Interstitial/Shown/", "Interstitial/Playended/", "Interstitial/Closed/"}},
        {"other types are never shown", [&] { bridge->ShowAd("ad_wall", BridgeAdType::Offerwall); }, {}},
    };
    for (const Case& c : cases) {
        // Drops the reports of the case before; the listener itself stays registered.
        all.seen.clear();
        c.operation();
        EXPECT_TRUE(all.seen.empty()) << c.what << ": nothing before the dispatch";
        world.RunFrames(1);
        EXPECT_EQ(all.Lines(), c.heard) << c.what;
        // A second frame with no new operation: the log must not grow, which shows that the queue
        // is emptied by the dispatch.
        world.RunFrames(1);
        EXPECT_EQ(all.Lines(), c.heard) << c.what << ": each report once";
    }
    EXPECT_TRUE(world.LoggedContaining(Engine::LogType::Log, "placement ready = True"));
    EXPECT_TRUE(world.LoggedContaining(Engine::LogType::Log, "placement ready = False"));
    EXPECT_TRUE(world.LoggedContaining(Engine::LogType::Log, "placement ad_common,state Rewarded"));
}

// Registers listeners that differ from the first by one thing each, then changes the listener list
// between a show and its dispatch and in the middle of a dispatch.
TEST_F(DefaultAdsBridgeTest, ListenersHearTheirPlacementAndTypeFromTheDispatchAfterTheyRegister) {
    Received common;
    Received card;
    Received commonInterstitial;
    Received upperCase;
    // These three differ from the listener under test in placement, in type and in letter case, so
    // each one isolates one part of the match.
    bridge->RegesterAdState("ad_card", BridgeAdType::RewardedVideo, card.Callback());
    bridge->RegesterAdState("ad_common", BridgeAdType::Interstitial, commonInterstitial.Callback());
    bridge->RegesterAdState("AD_COMMON", BridgeAdType::RewardedVideo, upperCase.Callback());
    auto token = bridge->RegesterAdState("ad_common", BridgeAdType::RewardedVideo, common.Callback());
    EXPECT_EQ(common.Lines(), Lines{"RewardedVideo/Ready/"})
        << "a ready ad is told at once, without a placement";
    // They got the at-once Ready as well, so from here on a count of 1 means that nothing was
    // dispatched to them.
    EXPECT_TRUE(card.seen.size() == 1 && commonInterstitial.seen.size() == 1);
    // A null callback must be accepted. The registration after it for the same placement and type
    // shows that the bridge still works.
    bridge->RegesterAdState("ad_native", BridgeAdType::Native, nullptr);  // no callback: nothing to call
    Received native;
    bridge->RegesterAdState("ad_native", BridgeAdType::Native, native.Callback());
    EXPECT_TRUE(native.seen.empty()) << "a native ad is never ready here";

    // Unregistered in the frame it shows: it still hears this dispatch, and nothing after.
    common.seen.clear();
    bridge->ShowAd("ad_common", BridgeAdType::RewardedVideo);
    // Comes after the show but before the dispatch. The removal does not reach back to reports
    // that are already queued.
    bridge->UnRegisterAdState(token);
    world.RunFrames(1);
    // Opened, Shown, Playended, Rewarded and Closed.
    EXPECT_EQ(common.seen.size(), 5u);
    EXPECT_EQ(card.seen.size(), 1u) << "another placement";
    EXPECT_EQ(commonInterstitial.seen.size(), 1u) << "another type";
    EXPECT_EQ(upperCase.seen.size(), 1u) << "only its at-once Ready: placements are compared exactly";
    // With the listener gone, the second show must leave its count at 5.
    bridge->ShowAd("ad_common", BridgeAdType::RewardedVideo);
    world.RunFrames(1);
    EXPECT_EQ(common.seen.size(), 5u);

    // A listener registered by a listener joins from the next dispatch.
    Received late;
    // Lets the outer listener register the late one just once. Without it the second Opened would
    // register another, whose at-once Ready would raise the final count above 5.
    bool registered = false;
    bridge->RegesterAdState(
        "ad_int", BridgeAdType::Interstitial, [&](const SDKBridge::Ads::AdsStateMessage& m) {
            if (m.adState == BridgeAdState::Opened && !registered) {
                registered = true;
                bridge->RegesterAdState("ad_int", BridgeAdType::Interstitial, late.Callback());
            }
        });
    world.RunFrames(1);
    bridge->ShowAd("ad_int", BridgeAdType::Interstitial);
    world.RunFrames(1);
    // The Shown, Playended and Closed of this same show were handed out after the registration,
    // yet the late listener must not have them.
    EXPECT_EQ(late.Lines(), Lines{"Interstitial/Ready/"}) << "only the at-once Ready of its registration";
    bridge->ShowAd("ad_int", BridgeAdType::Interstitial);
    world.RunFrames(1);
    // The one Ready from before plus the four reports of the second show: Opened, Shown, Playended
    // and Closed.
    EXPECT_EQ(late.seen.size(), 5u);
}

// The listener throws on every report of the show. The dispatch has to catch and log that, and
// then go on with the other listeners and the remaining reports.
TEST_F(DefaultAdsBridgeTest, AListenerThatThrowsIsLoggedAndTheOthersStillHearEverything) {
    bridge->RegesterAdState(
        "ad_common", BridgeAdType::RewardedVideo, [](const SDKBridge::Ads::AdsStateMessage& m) {
            // The at-once Ready is called from inside the registration, not from the dispatch, so
            // a throw there would end this test before it began.
            if (m.adState !=
                BridgeAdState::Ready) {  // not the at-once Ready: that one reaches the registering caller
                throw std::runtime_error("listener broke");
            }
        });
    // Registered after the throwing listener for the same ad, while the catch-all was registered
    // before it, so listeners on both sides of the throw are covered.
    Received after;
    bridge->RegesterAdState("ad_common", BridgeAdType::RewardedVideo, after.Callback());
    // Removes the Ready from the registration, so that the count below is that of the show alone.
    after.seen.clear();
    all.seen.clear();
    world.RunFrames(1);
    bridge->ShowAd("ad_common", BridgeAdType::RewardedVideo);
    world.RunFrames(1);
    // All five, so the throw on Opened cost neither this listener that report nor the four after
    // it.
    EXPECT_EQ(after.seen.size(), 5u);
    EXPECT_EQ(all.seen.size(), 5u);
    EXPECT_TRUE(world.LoggedContaining(Engine::LogType::Error, "listener broke"));
}

}  // namespace
