/*
 * Follows analytics events from the game's calls to where they end up. The first tests need no
 * device: a recorder shows which route the base bridge picks for a platform, and ObjToDic is
 * checked for how it turns an event's argument into key and value pairs. The fixture tests then
 * choose a platform, send events through EventAnalysisUtil or the bridge, and read the result: the
 * device host's analytics file on Android, log lines on a desktop, and nothing on iOS.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/platform/Application.hpp"
#include "engine/scene/FindObjects.hpp"
#include "game/Movie/Util/EventAnalysisUtil.hpp"
#include "game/Ostra/AndroidChannel.hpp"
#include "game/Ostra/OstraSDK.hpp"
#include "game/SDKBridge/Bridge.hpp"
#include "game/SDKBridge/Event/DefaultEventBridge.hpp"
#include "game/SDKBridge/Event/EventBaseBridge.hpp"
#include "game/SDKBridge/Event/OstraEventSDKBridge.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using Json = nlohmann::ordered_json;
using Movie::Util::EventAnalysisUtil;
using Movie::Util::EventKeys;
using SDKBridge::Bridge;
using SDKBridge::Event::EventArg;
using SDKBridge::Event::EventMap;
using SDKBridge::Event::EventPlatform;

// Records which route each event took.
class RouteRecorder final : public SDKBridge::Event::EventBaseBridge {
public:
    // One entry per event, in the order of the calls, so an event that took two routes would show
    // up twice.
    std::vector<std::string> routes;

protected:
    void LogAllPlatformEvent(const std::string& key, const EventArg& obj) override { Note("All", key, obj); }
    void LogAFEvent(const std::string& key, const EventArg& obj) override { Note("AF", key, obj); }
    void LogGAEvent(const std::string& key, const EventArg& obj) override { Note("GA", key, obj); }
    void LogFBEvent(const std::string& key, const EventArg& obj) override { Note("FB", key, obj); }
    void LogUMEvent(const std::string& key, const EventArg& obj) override { Note("UM", key, obj); }

private:
    // Writes route, key and JSON in one string, for example: All e {"Uid":"u1"}.
    void Note(const std::string& route, const std::string& key, const EventArg& obj) {
        routes.push_back(route + " " + key + " " + obj.ToJson());
    }
};

// Sends the same event once per platform. All is a route of its own and is not spread over the
// other four, so it gives a single entry.
TEST(EventBaseBridgeTest, EachPlatformHasItsRouteAndAnUnknownOneIsIgnored) {
    struct Case {
        EventPlatform platform;
        std::vector<std::string> routes;
    };
    const Case cases[] = {
        {EventPlatform::All, {R"(All e {"Uid":"u1"})"}},
        {EventPlatform::AF, {R"(AF e {"Uid":"u1"})"}},
        {EventPlatform::GA, {R"(GA e {"Uid":"u1"})"}},
        {EventPlatform::FB, {R"(FB e {"Uid":"u1"})"}},
        {EventPlatform::UM, {R"(UM e {"Uid":"u1"})"}},
        {static_cast<EventPlatform>(5), {}},
        {static_cast<EventPlatform>(-1), {}},
    };
    for (const Case& c : cases) {
        RouteRecorder bridge;
        bridge.LogEvent("e", Movie::Util::UidArgs("u1"), c.platform);
        EXPECT_EQ(bridge.routes, c.routes) << static_cast<int>(c.platform);
    }
}

// A record whose JSON names a field twice (none of the game's records does).
struct TwiceNamed final : SDKBridge::Event::IEventRecord {
    // Written as raw text because a JSON object built in code would not keep the same key twice.
    std::string ToJson() const override { return R"({"a":"first","b":"x","a":"second"})"; }
};

// Keeps the map's own order, so the comparisons check order too. The any_cast throws
// std::bad_any_cast if a value is not a std::string, which would fail the test.
std::vector<std::pair<std::string, std::string>> Texts(const EventMap& map) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [key, value] : map) {
        out.emplace_back(key, std::any_cast<std::string>(value));
    }
    return out;
}

// Covers each kind of argument: a record goes through its JSON text, a map is passed on, and an
// empty argument or a number gives an empty map.
TEST(OstraEventSDKBridgeTest, ARecordBecomesItsStringPairsAndAMapStaysAsItIs) {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    using SDKBridge::Event::OstraEventSDKBridge;
    EXPECT_EQ(Texts(OstraEventSDKBridge::ObjToDic(Movie::Util::CommonAdArgs("ad_int"))),
              (Pairs{{"af_adrev_ad_type", "ad_int"}, {"af_currency", "CNY"}}));
    EXPECT_EQ(Texts(OstraEventSDKBridge::ObjToDic(TwiceNamed())), (Pairs{{"a", "first"}, {"b", "x"}}))
        << "a key seen twice keeps its first value";
    // The keys are deliberately not in alphabetical order: "z" must stay ahead of "y", so a
    // sorting container would fail here.
    EXPECT_EQ(
        Texts(OstraEventSDKBridge::ObjToDic(EventMap{{"z", std::string("1")}, {"y", std::string("2")}})),
        (Pairs{{"z", "1"}, {"y", "2"}}));
    EXPECT_TRUE(OstraEventSDKBridge::ObjToDic(EventArg()).empty());
    EXPECT_TRUE(OstraEventSDKBridge::ObjToDic(EventArg(2.5f)).empty()) << "a number has no pairs";
}

// The test world with the platform given; the bridge is made by the event calls.
class BridgeEventsTest : public ::testing::Test {
protected:
    // Call this before the first event or Bridge::Instance(), because the bridge picks its event
    // channel for the platform it finds when it comes up.
    void UsePlatform(Engine::RuntimePlatform platform) {
        Engine::Application::SetPlatform(platform);
        Ostra::AndroidChannel::ResetForTests();
    }
    // Restores the global platform and channel state for the tests that follow.
    void TearDown() override {
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
        Ostra::AndroidChannel::ResetForTests();
    }

    // The device host's analytics lines without their times.
    std::vector<Json> Analytics() const {
        // Reads the whole file again on each call, so it can be polled while the host is still
        // writing. If the file does not exist the stream fails to open, the loop does not run and
        // the result is empty.
        std::vector<Json> lines;
        std::ifstream in(world.DataDir() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            if (!line.empty()) {
                Json record = Json::parse(line);
                // The time differs from run to run and would make an exact comparison impossible.
                record.erase("time");
                lines.push_back(std::move(record));
            }
        }
        return lines;
    }

    TestSupport::TestWorld world;
};

// Sends events by every route, waits for the last one and compares the complete file. The expected
// list thereby also shows what is not sent.
TEST_F(BridgeEventsTest, OnAndroidEventsReachTheDeviceHostWithTheirParametersByPlatform) {
    UsePlatform(Engine::RuntimePlatform::Android);
    const std::string uid = "u1";
    // No bridge has been asked for yet; this call has to bring it up by itself. The user id and
    // the cash value end up joined as "u1_1500".
    EventAnalysisUtil::TraceVEvent(EventKeys::CUS_APP_OPEN, Movie::Util::Uid_CashArgs(uid, "1500"),
                                   EventPlatform::All);
    EventAnalysisUtil::TraceVEvent(EventKeys::CUS_LOGIN, EventPlatform::All);
    // Existing, unlike a call that creates the bridge, shows that the event above already did.
    Bridge& bridge = TestSupport::Require(Bridge::Existing(), "the bridge the first event brought up");
    EXPECT_EQ(bridge.sceneObject()->GetComponent<Ostra::OstraSDK>(), Ostra::OstraSDK::INSTANCE.Get())
        << "the channel component lives on the bridge's object";
    bridge.LogEvent("af", Movie::Util::CommonAdArgs("ad_int"), EventPlatform::AF);
    // An empty argument sent straight to the bridge gives an empty parameter list, while
    // TraceVEvent without arguments gives a list with one empty string, as the expected lines
    // show.
    bridge.LogEvent("af_bare", EventArg(), EventPlatform::AF);
    // 2.5 has an exact binary form, so it prints the same as a float and as the double in the
    // expected list.
    bridge.LogEvent("ga", 2.5f, EventPlatform::GA);
    bridge.LogEvent("ga_record", Movie::Util::UidArgs(uid), EventPlatform::GA);
    bridge.LogEvent("fb", Movie::Util::UidArgs(uid), EventPlatform::FB);
    bridge.LogEvent("um_label", "label", EventPlatform::UM);
    bridge.LogEvent("um_record", Movie::Util::UidArgs(uid), EventPlatform::UM);
    bridge.LogEvent("um_bare", EventArg(), EventPlatform::UM);
    // An unknown platform on the live bridge; like the FB event above, it must leave no line.
    bridge.LogEvent("unknown", Movie::Util::UidArgs(uid), static_cast<EventPlatform>(9));
    EventAnalysisUtil::TraceVEvent("last", EventPlatform::All);
    // The last event serves as a marker: once its line is in the file, the earlier ones are
    // expected before it. The check for an empty list has to come first, since back() needs an
    // element.
    ASSERT_TRUE(world.RunUntil([&] { return !Analytics().empty() && Analytics().back()["name"] == "last"; },
                               2.0, "the last event"));

    // The braces decide the JSON shape: {""} is an array with one string, and the three levels
    // around a pair make an array with one object. The GA lines show that a number is passed on
    // while a record leaves the parameters empty.
    const std::vector<Json> expected = {
        {{"method", "logEvent"}, {"name", "cus_app_open"}, {"parameters", {{{"Uid_Cash", "u1_1500"}}}}},
        {{"method", "logEvent"}, {"name", "cus_login"}, {"parameters", {""}}},
        {{"method", "logAFEvent"},
         {"name", "af"},
         {"parameters", {{{"af_adrev_ad_type", "ad_int"}, {"af_currency", "CNY"}}}}},
        {{"method", "logAFEvent"}, {"name", "af_bare"}, {"parameters", Json::array()}},
        {{"method", "logGADesignEvent"}, {"name", "ga"}, {"parameters", {2.5}}},
        {{"method", "logGADesignEvent"}, {"name", "ga_record"}, {"parameters", Json::array()}},
        {{"method", "logUMEvent"}, {"name", "um_label"}, {"parameters", {"label"}}},
        {{"method", "logUMEvent"}, {"name", "um_record"}, {"parameters", {{{"Uid", "u1"}}}}},
        {{"method", "logUMEvent"}, {"name", "um_bare"}, {"parameters", Json::array()}},
        {{"method", "logEvent"}, {"name", "last"}, {"parameters", {""}}},
    };
    // Compared as indented text, so a failure shows a difference line by line, and the order of
    // events and of keys counts as well.
    EXPECT_EQ(Json(Analytics()).dump(1), Json(expected).dump(1)) << "FB and an unknown platform send nothing";
}

// On a desktop platform the default bridge writes events to the log. The FB event is included
// because Android drops it, while here it must be logged like the others.
TEST_F(BridgeEventsTest, OffThePhoneEventsBecomeLogLinesAndNoChannelComesUp) {
    UsePlatform(Engine::RuntimePlatform::LinuxPlayer);
    EventAnalysisUtil::TraceVEvent(EventKeys::CUS_LOGIN, EventPlatform::All);
    EventAnalysisUtil::TraceVEvent(EventKeys::CUS_LOADING_START, Movie::Util::UidArgs("u1"),
                                   EventPlatform::All);
    Bridge::Instance()->LogEvent("fb", Movie::Util::UidArgs("u1"), EventPlatform::FB);

    std::vector<std::string> lines;
    for (const std::string& message : world.Logged(Engine::LogType::Log)) {
        // Position 0 makes this a prefix test, which leaves out the engine's and the bridge's
        // other log lines.
        if (message.rfind("log event: ", 0) == 0) {
            lines.push_back(message);
        }
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"log event: cus_login param: ",
                                               R"(log event: cus_loading_start param: {"Uid":"u1"})",
                                               R"(log event: fb param: {"Uid":"u1"})"}))
        << "whatever the platform";
    EXPECT_EQ(Engine::FindObjectsOfType<Ostra::OstraSDK>().size(), 0u);
    // Gives a wrongly sent event two frames to reach the analytics file before it is checked.
    world.RunFrames(2);
    EXPECT_TRUE(Analytics().empty());
}

// Between the two cases above: the channel's bridge and component are both there, yet the events
// reach neither the analytics file nor the log.
TEST_F(BridgeEventsTest, OnIosTheChannelBridgeIsChosenButItsEventsGoNowhere) {
    UsePlatform(Engine::RuntimePlatform::IPhonePlayer);
    EventAnalysisUtil::TraceVEvent(EventKeys::CUS_LOGIN, EventPlatform::All);
    EventAnalysisUtil::TraceVEvent(EventKeys::CUS_APP_OPEN, Movie::Util::Uid_CashArgs("u1", 7),
                                   EventPlatform::UM);
    EXPECT_NE(dynamic_cast<SDKBridge::Event::OstraEventSDKBridge*>(Bridge::Instance()->EventBridge()),
              nullptr);
    // The component does come up, so the silence below is not due to a missing channel object.
    EXPECT_NE(Ostra::OstraSDK::INSTANCE.Get(), nullptr);
    world.RunFrames(2);
    EXPECT_TRUE(Analytics().empty());
    // Rules out the desktop bridge as a fallback, since that one would have left these lines.
    EXPECT_FALSE(world.LoggedContaining(Engine::LogType::Log, "log event: "));
}

}  // namespace
