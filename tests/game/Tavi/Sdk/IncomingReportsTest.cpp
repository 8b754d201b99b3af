/*
 * Follows what the native side sends back, ad reports and message answers, until it reaches game
 * code. The proxies may be called on any thread; they put each item in a static queue, and running
 * frames takes items out on the game's side. Ad reports are matched to a configured unit and
 * handed to the manager's listener, while message answers wait for a callback that is used once.
 * The queues belong to the helper classes and not to a manager, so a proxy made by the test feeds
 * the same path as the real one.
 */
#include <gtest/gtest.h>

#include <thread>

#include "device/DeviceHost.hpp"
#include "game/Tavi/Sdk/AdListenerProxy.hpp"
#include "game/Tavi/Sdk/SdkManager.hpp"
#include "tests/engine/platform/PlayerPrefsTestSupport.hpp"
#include "tests/game/Tavi/Sdk/TaviTestSupport.hpp"

namespace {

using Tavi::Sdk::AdsHelper;
using Tavi::Sdk::AdType;
using Tavi::Sdk::AdUnit;
using Tavi::Sdk::SdkManager;
using Tavi::Sdk::SupportHelper;

// Leaves the remaining fields at their defaults, as name and kind are all that the matching in
// these tests relies on.
AdUnit Unit(const char* name, AdType type) {
    AdUnit unit;
    unit.name = name;
    unit.type = type;
    return unit;
}

// Reports the native side would send, from a thread of its own.
void ReportFromAnotherThread(const std::function<void(Tavi::Sdk::AdListenerProxy&)>& report) {
    // The thread uses the proxy and the callback by reference, which is valid because the join
    // comes before either goes out of scope. On return all reports have been made, and no frame
    // has run yet.
    Tavi::Sdk::AdListenerProxy proxy;
    std::thread thread([&] { report(proxy); });
    thread.join();
}

class TaviIncomingReportsTest : public TaviTesting::TaviSdkTest {
protected:
    // The profile is written before the install so that the new host starts with it, and the time
    // scale is carried over from the host being replaced. Call it before creating the manager, so
    // that the manager is connected to the new host.
    void ReinstallHost(const std::string& profile) {
        PlayerPrefsTest::WriteFile(world.DataDir() / "device.json", profile);
        DeviceHost::HostOptions options;
        options.timeScale = world.Device().Options().timeScale;
        DeviceHost::Install(world.DataDir(), options);
    }

    // The manager keeps a bare pointer to this member, and the member is destroyed before the base
    // fixture's own members. Tests therefore set the listener back to null before they end.
    TaviTesting::RecordingAdListener listener;
};

TEST_F(TaviIncomingReportsTest, ARewardedVideoOfTheDeviceHostReachesTheListenerStepByStep) {
    SdkManager& sdk = CreateAndroidSdkManager();  // the shipped units: ad_common is a rewarded video
    sdk.SetAdListener(&listener);
    ASSERT_TRUE(world.RunUntil([&] { return sdk.IsAdsReady(); }, 5, "the SDK's start"));
    sdk.LoadRewardVideo("ad_common");
    ASSERT_TRUE(world.RunUntil([&] { return !listener.calls.empty(); }, 10, "the ready report"));
    EXPECT_EQ(listener.calls, std::vector<std::string>{"Ready:ad_common"});
    EXPECT_TRUE(sdk.IsRewardedVideoReady("ad_common"));

    sdk.ShowRewardedVideo("ad_common");
    // Six is the one Ready from the load plus the five reports of the show.
    ASSERT_TRUE(world.RunUntil([&] { return listener.calls.size() == 6; }, 30, "the video's reports"));
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"Ready:ad_common", "Opened:ad_common", "Shown:ad_common",
                                        "Playended:ad_common", "Rewared:ad_common", "Closed:ad_common"}));
    sdk.SetAdListener(nullptr);
}

TEST_F(TaviIncomingReportsTest, AnErrorReportCarriesTheNativeCodeAndMessage) {
    SdkManager& sdk = CreateAndroidSdkManager();
    sdk.SetAdListener(&listener);
    sdk.ShowInterstitial("ad_int");  // nothing loaded
    ASSERT_TRUE(world.RunUntil([&] { return !listener.calls.empty(); }, 10, "the error report"));
    // The recorded form is kind, placement, code and message, so the host's code 10 arrives
    // unchanged.
    EXPECT_EQ(listener.calls, std::vector<std::string>{"Error:ad_int:10:ad not ready"});
    sdk.SetAdListener(nullptr);
}

TEST_F(TaviIncomingReportsTest, ReportsResolveTheirUnitByPlacementOrByTypeIgnoringCase) {
    SdkManager& sdk = CreateSdkManager();
    sdk.SetAdListener(&listener);
    // The order matters: two units are rewarded, and a search by type has to find ad_common
    // because it comes before ad_card.
    AdsHelper::ads.Append({Unit("ad_common", AdType::rewarded), Unit("ad_card", AdType::rewarded),
                           Unit("ad_int", AdType::inter), Unit("mystery", AdType::unknown)});
    ReportFromAnotherThread([](Tavi::Sdk::AdListenerProxy& proxy) {
        proxy.ready("Rewarded", "Unknown");  // the first unit of its type
        proxy.closed("inter", "AD_INT");     // the unit of that name
        proxy.shown("sparkle", "unknown");   // a type that names nothing: the first unit of type unknown
        // No banner unit was appended, so the search by type finds nothing for this one.
        proxy.error("banner", "unknown", 3, "no fill");
    });
    // Three reports are deliverable at one per frame, so four frames leave one to spare.
    world.RunFrames(4);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"Ready:ad_common", "Closed:ad_int", "Shown:mystery"}))
        << "the banner report matched no unit and was skipped";
    // The report said "AD_INT", and the log shows the unit under its configured spelling.
    EXPECT_TRUE(world.LoggedContaining(Engine::LogType::Log, "ads find unit is:AdUnit{name=ad_int"));
    sdk.SetAdListener(nullptr);
}

TEST_F(TaviIncomingReportsTest, ReportsArrivingTogetherReachTheListenerOnePerFrameInOrder) {
    SdkManager& sdk = CreateSdkManager();
    sdk.SetAdListener(&listener);
    AdsHelper::ads.Append({Unit("ad_common", AdType::rewarded)});
    ReportFromAnotherThread([](Tavi::Sdk::AdListenerProxy& proxy) {
        proxy.opened("rewarded", "ad_common");
        proxy.playended("rewarded", "ad_common");
        proxy.rewarded("rewarded", "ad_common");
    });
    // Counted before any frame runs: the reporting thread only fills the queue and never calls the
    // listener itself.
    EXPECT_EQ(AdsHelper::callDelegate.Count(), 3u);
    std::vector<size_t> seen;
    // Notes the running total after each frame, giving 1, 2, 3. The fourth frame finds the queue
    // empty and the total stays at 3.
    for (int frame = 0; frame < 4; ++frame) {
        world.RunFrames(1);
        seen.push_back(listener.calls.size());
    }
    EXPECT_EQ(seen, (std::vector<size_t>{1, 2, 3, 3}));
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"Opened:ad_common", "Playended:ad_common", "Rewared:ad_common"}));
    sdk.SetAdListener(nullptr);
}

TEST_F(TaviIncomingReportsTest, AReportWithABlankTypeIsLoggedAndDropped) {
    CreateSdkManager();
    AdsHelper::ads.Append({Unit("ad_common", AdType::rewarded)});
    // Two spaces count as blank. The report is refused although its placement names a real unit,
    // and it never enters the queue.
    ReportFromAnotherThread([](Tavi::Sdk::AdListenerProxy& proxy) { proxy.ready("  ", "ad_common"); });
    EXPECT_EQ(AdsHelper::callDelegate.Count(), 0u);
    world.RunFrames(1);  // the reporting thread's log lines reach the world's listener
    EXPECT_TRUE(world.LoggedContaining(Engine::LogType::Error, "adType can't be null or empty"));
}

TEST_F(TaviIncomingReportsTest, AFacebookLoginAnswerReachesTheWaitingCallbackOnce) {
    SdkManager& sdk = CreateAndroidSdkManager();
    std::vector<Tavi::Sdk::FbLoginResult> answers;
    sdk.FacebookLogin([&](const Tavi::Sdk::FbLoginResult& r) { answers.push_back(r); });
    // The answer arrives some frames after the request, so the vector captured by reference has to
    // outlive this wait.
    ASSERT_TRUE(world.RunUntil([&] { return !answers.empty(); }, 10, "the login answer"));
    EXPECT_EQ(answers[0].action, "facebookLogin");
    EXPECT_EQ(answers[0].errorCode, 0);
    EXPECT_EQ(answers[0].uid, "10000000001");
    EXPECT_EQ(answers[0].name, "Test Player");
    EXPECT_EQ(answers[0].email, "player@example.com");
    EXPECT_FALSE(SupportHelper::messageCallDelegate.IsSet()) << "a waiting callback is used once";
    // The log text joins its parts without separators, and the expected string has to match that
    // exactly.
    EXPECT_TRUE(
        world.LoggedContaining(Engine::LogType::Log, "LogMessageCallback actionfacebookLoginresultJson:{"));
}

TEST_F(TaviIncomingReportsTest, ARefusedLoginArrivesWithTheNativeCodeAndNoUser) {
    // The profile makes the host refuse the login; its message has to come through word for word,
    // with code 1 beside it.
    ReinstallHost(R"({"facebook":{"outcome":"refuse","error_message":"login cancelled"}})");
    SdkManager& sdk = CreateAndroidSdkManager();
    std::vector<Tavi::Sdk::FbLoginResult> answers;
    sdk.FacebookLogin([&](const Tavi::Sdk::FbLoginResult& r) { answers.push_back(r); });
    ASSERT_TRUE(world.RunUntil([&] { return !answers.empty(); }, 10, "the login answer"));
    EXPECT_EQ(answers[0].errorCode, 1);
    EXPECT_EQ(answers[0].errorMessage, "login cancelled");
    EXPECT_EQ(answers[0].uid, "");
    EXPECT_TRUE(answers[0].result.empty());
}

TEST_F(TaviIncomingReportsTest, AnAnswerWithNoWaitingCallbackStaysQueuedUntilOneIsSet) {
    SdkManager& sdk = CreateSdkManager();
    Tavi::Sdk::MessageListenerProxy proxy;
    proxy.onResult("share", R"({"ok":"1"})", 0, "");
    world.RunFrames(3);
    // Three frames passed with nobody to take the answer, and it is still there: waiting does not
    // use it up.
    EXPECT_EQ(SupportHelper::messageCallQueue.Count(), 1u);
    std::vector<std::string> actions;
    // Set after the answer arrived, yet one frame is enough to deliver it.
    SupportHelper::messageCallDelegate.Add([&](const auto& session) { actions.push_back(session->action); });
    world.RunFrames(1);
    EXPECT_EQ(actions, std::vector<std::string>{"share"});
    EXPECT_EQ(SupportHelper::messageCallQueue.Count(), 0u);
    // A plain answer does not reach a Facebook login's callback, which still uses up the answer.
    std::vector<std::string> logins;
    sdk.UseAndroidManagers(Engine::JavaObject(recorder));
    // Makes sure the collector from the first half cannot take the second answer.
    SupportHelper::messageCallDelegate.Clear();
    // Queued before the login is requested, so it is first in line when the next frame runs.
    proxy.onResult("share", "{}", 0, "");
    sdk.FacebookLogin([&](const Tavi::Sdk::FbLoginResult& r) { logins.push_back(r.action); });
    world.RunFrames(1);
    EXPECT_TRUE(logins.empty());
}

}  // namespace
