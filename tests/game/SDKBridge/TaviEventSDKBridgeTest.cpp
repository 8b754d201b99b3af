/*
 * Checks which tracker calls an event turns into for each platform choice, and that nothing is
 * sent when no tracker can take it. The bridge converts the argument once for each tracker, to
 * JSON text or to a number, and passes it through the scene's SDK manager to the recorder. The
 * bridge is built without being given a manager, so the scene's state at the time of each call
 * decides whether an event gets out.
 */
#include "game/SDKBridge/Event/TaviEventSDKBridge.hpp"

#include <gtest/gtest.h>

#include "engine/scene/Destroy.hpp"
#include "game/Movie/Util/EventArgs.hpp"
#include "tests/game/Tavi/Sdk/TaviTestSupport.hpp"

namespace {

using Engine::JavaArgs;
using SDKBridge::Event::EventArg;
using SDKBridge::Event::EventPlatform;
using SDKBridge::Event::TaviEventSDKBridge;

class TaviEventSDKBridgeTest : public TaviTesting::TaviSdkTest {
protected:
    // The event calls that reached the native side ("isEventTrackerReady" left out).
    std::vector<TaviTesting::NativeCall> EventCalls() const {
        std::vector<TaviTesting::NativeCall> calls;
        for (auto& call : recorder->Calls()) {
            if (call.method != "isEventTrackerReady") {
                calls.push_back(call);
            }
        }
        return calls;
    }
};

TEST_F(TaviEventSDKBridgeTest, EachPlatformSendsItsCallsToTheFirstSdk) {
    CreateAndroidSdkManager();
    TaviEventSDKBridge bridge;
    // Compared as plain text, so the order of the keys matters as well as their values.
    const std::string ad = R"({"af_adrev_ad_type":"ad_int","af_currency":"CNY"})";
    const Movie::Util::CommonAdArgs record("ad_int");
    // Each row gives a platform, an argument and the exact calls expected, in order. For GA the
    // int 3 arrives as the double 3.0 and an empty argument as 0.0, while "label" has no numeric
    // form and sends nothing. The fractions used are exact in binary, so they can be compared with
    // plain equality.
    const struct {
        EventPlatform platform;
        EventArg arg;
        std::vector<std::pair<std::string, JavaArgs>> calls;
    } cases[] = {
        {EventPlatform::All,
         record,
         {{"logAppsFlyerEvent", {"e", ad}}, {"logFireBaseEvent", {"e", ad}}}},  // a record has no number
        {EventPlatform::All,
         EventArg(),
         {{"logAppsFlyerEvent", {"e", "{}"}},
          {"logGameAnalyticEvent", {"e", 0.0}},
          {"logFireBaseEvent", {"e", "{}"}}}},
        {EventPlatform::AF, record, {{"logAppsFlyerEvent", {"e", ad}}}},
        {EventPlatform::GA, EventArg(2.5f), {{"logGameAnalyticEvent", {"e", 2.5}}}},
        {EventPlatform::GA, EventArg(3), {{"logGameAnalyticEvent", {"e", 3.0}}}},
        {EventPlatform::GA, EventArg(0.25), {{"logGameAnalyticEvent", {"e", 0.25}}}},
        {EventPlatform::GA, EventArg("label"), {}},
        {EventPlatform::FB, record, {{"logFireBaseEvent", {"e", ad}}}},
        {EventPlatform::FB, EventArg(), {{"logFireBaseEvent", {"e", "{}"}}}},
        {EventPlatform::UM, record, {}},
    };
    for (const auto& c : cases) {
        // Drops the previous row's calls, and before the first row the listener registrations made
        // at creation.
        recorder->Clear();
        bridge.LogEvent("e", c.arg, c.platform);
        std::vector<std::pair<std::string, JavaArgs>> got;
        for (const auto& call : EventCalls()) {
            got.emplace_back(call.method, call.args);
        }
        EXPECT_EQ(got, c.calls) << static_cast<int>(c.platform) << " " << c.arg.ToJson();
    }
    EXPECT_FALSE(Analytics().empty()) << "the device host recorded the events";
}

TEST_F(TaviEventSDKBridgeTest, WithoutAReadyTrackerNothingIsSent) {
    {
        TaviEventSDKBridge noManager;
        noManager.LogEvent("cus_login", EventArg(), EventPlatform::All);  // no SdkManager in the scene
    }
    Tavi::Sdk::SdkManager& sdk = CreateSdkManager();  // the default tracker is never ready
    TaviEventSDKBridge bridge;
    bridge.LogEvent("cus_login", EventArg(), EventPlatform::All);
    // From here on a working tracker exists, so the last event can be held back only because its
    // manager is gone.
    sdk.UseAndroidManagers(Engine::JavaObject(recorder));
    // Destroys the manager at once instead of at the end of a frame, so it is already gone when
    // the next line logs.
    Engine::DestroyImmediate(sdk.sceneObject());
    bridge.LogEvent("cus_login", EventArg(), EventPlatform::All);  // its manager is gone
    // The two calls are the listener registrations made by UseAndroidManagers; an event that
    // slipped through would make three. The size is tested first so that index 0 is valid.
    EXPECT_TRUE(EventCalls().size() == 2u && EventCalls()[0].method == "setAdListener")
        << "only the listeners were handed over";
    EXPECT_TRUE(Analytics().empty());
}

}  // namespace
