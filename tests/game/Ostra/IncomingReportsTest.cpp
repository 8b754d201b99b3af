/*
 * Feeds hand-written JSON reports through the test helper, as the native side would, and checks
 * which typed message reaches which callback. In these reports module 0 leads to the ads callback,
 * 1 to the push callback and 2 to the authorisation callback; the method name and numbered params
 * fill the message. The component must be created before a report is sent, since the helper needs
 * its listener to deliver one. Each report runs on a new thread that is joined before the helper
 * returns, so its effects can be checked at once.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/scene/Destroy.hpp"
#include "game/Ostra/AdsController.hpp"
#include "game/Ostra/AuthController.hpp"
#include "game/Ostra/StatsController.hpp"
#include "tests/game/LogCapture.hpp"
#include "tests/game/Ostra/ChannelTestHost.hpp"

namespace {

using ChannelTesting::ChannelTest;
using Ostra::AdAction;
using Ostra::AdType;
using Ostra::OstraSDK;

// What a callback received, and on which thread.
template <class Message>
struct Received {
    // Guards both vectors. Entries with the same index belong to the same call, because Add
    // appends to both under one lock. The mutex also makes the struct impossible to copy, so
    // callbacks have to capture it by reference.
    std::mutex mutex;
    std::vector<Message> messages;
    std::vector<std::thread::id> threads;

    void Add(const Message& m) {
        std::lock_guard lock(mutex);
        messages.push_back(m);
        threads.push_back(std::this_thread::get_id());
    }
};

// The second argument starts with the quoted method name and may go on with further members; the
// closing braces are added here. Module 2 with "authUnknown" in quotes gives
// {"module_name":2,"module_call_method_data":{"method_name":"authUnknown"}}.
std::string Report(int module, const std::string& methodAndParams) {
    return "{\"module_name\":" + std::to_string(module) +
           ",\"module_call_method_data\":{\"method_name\":" + methodAndParams + "}}";
}

TEST_F(ChannelTest, AdReportsBecomeAdMessagesOnTheReportingThread) {
    OstraSDK& sdk = CreateSdk();
    Received<Ostra::AdMessage> received;
    auto connection = sdk.ads->messageActionReceiver.Add([&](const Ostra::AdMessage& m) { received.Add(m); });
    struct Case {
        std::string report;
        AdAction action;
        AdType type;
        const char* placement;
        const char* id;
        int errorCode;
        const char* errorMessage;
    };
    // The first param is the ad type: 0 banner, 1 interstitial, 2 rewarded video, 4 native.
    // Numbers without a type, here 9 and -1, become UNKNOWN and the report is still delivered. A
    // whole number written as 2.0 counts as 2. The method name for a reward is spelled "rewared"
    // in the reports and must stay so to be recognised. Only "error" carries a code and a text;
    // the other actions leave them at 0 and empty.
    const Case cases[] = {
        {R"("ready","method_params0":9,"method_params1":"ad_common","method_params2":"a1")", AdAction::READY,
         AdType::UNKNOWN, "ad_common", "a1", 0, ""},
        {R"("shown","method_params0":4,"method_params1":"ad_native","method_params2":"")", AdAction::SHOWN,
         AdType::NATIVE, "ad_native", "", 0, ""},
        {R"("opened","method_params0":-1,"method_params1":"p","method_params2":"")", AdAction::OPENED,
         AdType::UNKNOWN, "p", "", 0, ""},
        {R"("clicked","method_params0":0,"method_params1":"ad_banner","method_params2":"b")",
         AdAction::CLICKED, AdType::BANNER, "ad_banner", "b", 0, ""},
        {R"("closed","method_params0":2,"method_params1":"ad_common","method_params2":"")", AdAction::CLOSED,
         AdType::REWARDVIDEO, "ad_common", "", 0, ""},
        {R"("rewared","method_params0":2.0,"method_params1":"ad_common","method_params2":"")",
         AdAction::REWARDED, AdType::REWARDVIDEO, "ad_common", "", 0, ""},
        {R"("playended","method_params0":1,"method_params1":"ad_int","method_params2":"")",
         AdAction::PLAYENDED, AdType::INTERSTITIAL, "ad_int", "", 0, ""},
        {R"("error","method_params0":1,"method_params1":"ad_int","method_params2":"x","method_params3":3,"method_params4":"no fill")",
         AdAction::ERROR, AdType::INTERSTITIAL, "ad_int", "x", 3, "no fill"},
    };
    for (const Case& c : cases) {
        const std::thread::id reporter = helper->Report(Report(0, c.report));
        // Taken anew for each case and released at its end, because the next report's callback
        // needs the same mutex.
        std::lock_guard lock(received.mutex);
        // The position of the case in the table plus one: after the third case exactly three
        // messages must be there, so a report that was lost or delivered twice fails at its own
        // row.
        ASSERT_EQ(received.messages.size(), static_cast<size_t>(&c - cases + 1)) << c.report;
        const Ostra::AdMessage& m = received.messages.back();
        EXPECT_EQ(m.action, c.action) << c.report;
        EXPECT_EQ(m.type, c.type) << c.report;
        EXPECT_EQ(m.adPlacement, c.placement) << c.report;
        EXPECT_EQ(m.id, c.id) << c.report;
        EXPECT_EQ(m.errorCode, c.errorCode) << c.report;
        EXPECT_EQ(m.errorMessage, c.errorMessage) << c.report;
        // The callback runs directly on the thread that brought the report, with no hand-over to
        // the frame loop, so subscribers must do their own locking.
        EXPECT_EQ(received.threads.back(), reporter);
        EXPECT_NE(received.threads.back(), std::this_thread::get_id());  // not the main thread
    }
}

TEST_F(ChannelTest, AuthorisationReportsReachTheAuthCallbackWithTheirStatus) {
    OstraSDK& sdk = CreateSdk();
    Received<Ostra::AuthMessage> received;
    auto connection = sdk.auth->authResultCallback.Add([&](const Ostra::AuthMessage& m) { received.Add(m); });
    struct Case {
        std::string report;
        int status;
        const char* code;
        const char* result;
        const char* tag;
        const char* error;
    };
    // The params mean different things for each method. authResult carries code, result and tag
    // and gets status 200; authError carries its own status, the error text and the tag.
    // authWeChatResult carries a number, code, error text and tag, and its status is worked out:
    // an empty code with an error text gives 102, a code with an empty error gives 200 and the
    // result "OK". Its leading 0 is not passed on as the status.
    const Case cases[] = {
        {R"("authResult","method_params0":"c-1","method_params1":"fine","method_params2":"t1")", 200, "c-1",
         "fine", "t1", ""},
        {R"("authError","method_params0":101,"method_params1":"not installed","method_params2":"t2")", 101,
         "", "", "t2", "not installed"},
        {R"("authWeChatResult","method_params0":0,"method_params1":"","method_params2":"refused","method_params3":"t3")",
         102, "", "", "t3", "refused"},
        {R"("authWeChatResult","method_params0":0,"method_params1":"wx-code","method_params2":"","method_params3":"t4")",
         200, "wx-code", "OK", "t4", ""},
    };
    for (const Case& c : cases) {
        const std::thread::id reporter = helper->Report(Report(2, c.report));
        std::lock_guard lock(received.mutex);
        ASSERT_EQ(received.messages.size(), static_cast<size_t>(&c - cases + 1)) << c.report;
        const Ostra::AuthMessage& m = received.messages.back();
        EXPECT_EQ(m.status, c.status) << c.report;
        EXPECT_EQ(m.auth_code, c.code) << c.report;
        EXPECT_EQ(m.result, c.result) << c.report;
        EXPECT_EQ(m.auth_tag, c.tag) << c.report;
        EXPECT_EQ(m.error_message, c.error) << c.report;
        EXPECT_EQ(received.threads.back(), reporter);
    }
}

TEST_F(ChannelTest, APushReportWithATitleOrContentReachesThePushCallback) {
    OstraSDK& sdk = CreateSdk();
    Received<Ostra::PushMessage> received;
    auto connection =
        sdk.stats->OnPushEventCallback.Add([&](const Ostra::PushMessage& m) { received.Add(m); });
    // With both title and content empty the report is dropped. The next two have one of them each
    // and are delivered, so three reports make two messages.
    helper->Report(Report(1, R"("onPushEvent","method_params0":"","method_params1":"")"));
    helper->Report(Report(1, R"("onPushEvent","method_params0":"","method_params1":"body")"));
    helper->Report(Report(1, R"("onPushEvent","method_params0":"title","method_params1":"")"));
    std::lock_guard lock(received.mutex);
    ASSERT_EQ(received.messages.size(), 2u);
    EXPECT_EQ(received.messages[0].content, "body");
    EXPECT_EQ(received.messages[1].title, "title");
}

TEST_F(ChannelTest, ReportsNobodyConsumesAreIgnoredAndBrokenOnesAreLoggedAndDropped) {
    OstraSDK& sdk = CreateSdk();
    GameTesting::LogCapture log;
    // A plain int is enough: the helper joins the reporting thread before it returns, so the test
    // never reads the counter while a callback could be writing it.
    int calls = 0;
    auto ads = sdk.ads->messageActionReceiver.Add([&](const Ostra::AdMessage&) { ++calls; });
    auto auth = sdk.auth->authResultCallback.Add([&](const Ostra::AuthMessage&) { ++calls; });
    auto push = sdk.stats->OnPushEventCallback.Add([&](const Ostra::PushMessage&) { ++calls; });
    struct Case {
        std::string report;
        // Separates a well-formed report that has no taker, which passes silently, from a
        // malformed one, which has to leave an error in the log.
        bool logged;
    };
    // The first four rows are well formed but name a module or method that no callback takes. The
    // rest are broken in turn: not JSON, no module, a module given as text, no call data, a
    // missing param, an ad type given as text, a number too large and an error text given as a
    // number. 4294967297 is 2^32 + 1 and would wrap to 1, a valid ad type, if it were cut to 32
    // bits, so it has to be rejected and not converted.
    const Case cases[] = {
        {Report(7, R"("ready","method_params0":2,"method_params1":"p","method_params2":"")"), false},
        {Report(3, R"("ready","method_params0":2,"method_params1":"p","method_params2":"")"), false},
        {Report(0, R"("loaded","method_params0":2,"method_params1":"p","method_params2":"")"), false},
        {Report(2, R"("authUnknown")"), false},
        {"not json", true},
        {R"({"module_call_method_data":{"method_name":"ready"}})", true},
        {R"({"module_name":"0","module_call_method_data":{"method_name":"ready"}})", true},
        {R"({"module_name":0})", true},
        {Report(0, R"("ready","method_params0":2,"method_params1":"p")"), true},
        {Report(0, R"("ready","method_params0":"2","method_params1":"p","method_params2":"")"), true},
        {Report(0, R"("ready","method_params0":4294967297,"method_params1":"p","method_params2":"")"), true},
        {Report(2, R"("authError","method_params0":101,"method_params1":5,"method_params2":"t")"), true},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the count below belongs to this report alone.
        log.Clear();
        helper->Report(c.report);
        EXPECT_EQ(log.Errors().size(), c.logged ? 1u : 0u) << c.report << "\n" << log.All();
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(ChannelTest, AThrowingSubscriberIsLoggedAndTheOthersStillHearTheReport) {
    OstraSDK& sdk = CreateSdk();
    GameTesting::LogCapture log;
    int heard = 0;
    // The exception must be caught before it leaves the reporting thread, since one that escapes a
    // std::thread function ends the whole process.
    auto first =
        sdk.ads->messageActionReceiver.Add([](const Ostra::AdMessage&) { throw std::runtime_error("bad"); });
    auto second = sdk.ads->messageActionReceiver.Add([&](const Ostra::AdMessage&) { ++heard; });
    helper->Report(Report(0, R"("ready","method_params0":2,"method_params1":"p","method_params2":"")"));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(log.Errors().size(), 1u) << log.All();
    // After this only the throwing subscriber is left, and the counter must stay at 1.
    second.Disconnect();
    helper->Report(Report(0, R"("ready","method_params0":2,"method_params1":"p","method_params2":"")"));
    EXPECT_EQ(heard, 1);
}

TEST_F(ChannelTest, AfterTheComponentIsDestroyedReportsReachNobody) {
    OstraSDK& sdk = CreateSdk();
    // Creating the component is enough to connect the listener; no call to a controller is needed.
    ASSERT_TRUE(helper->HasListener());
    // Destroys the scene object together with the component, so the sdk reference must not be used
    // from here on.
    Engine::DestroyImmediate(sdk.sceneObject());
    EXPECT_EQ(OstraSDK::INSTANCE.Get(), nullptr);
    // The helper may still hold a listener at this point, so delivering to it with the component
    // gone must do no harm.
    helper->Report(Report(0, R"("ready","method_params0":2,"method_params1":"p","method_params2":"")"));
    // A new component connects again and hears reports.
    OstraSDK& again = CreateSdk();
    int heard = 0;
    auto connection = again.ads->messageActionReceiver.Add([&](const Ostra::AdMessage&) { ++heard; });
    helper->Report(Report(0, R"("ready","method_params0":2,"method_params1":"p","method_params2":"")"));
    // Just the one report sent after reconnecting is heard; the one sent in between was not kept
    // for the new component.
    EXPECT_EQ(heard, 1);
}

}  // namespace
