/*
 * Runs the game's ads, stats, common and auth controllers, the A/B test manager and failed web
 * requests against an installed DeviceHost instead of a scripted helper. Calls go out through the
 * channel and can be checked in the host's call record or its stored values. Reports come back on
 * other threads, so callbacks store them under a mutex and the tests poll with WaitFor. The host
 * has to be installed before the component is created, and the scene is torn down before the host.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "device/DeviceHost.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/Movie/ABTest/ABTestManager.hpp"
#include "game/Ostra/AdsController.hpp"
#include "game/Ostra/AuthController.hpp"
#include "game/Ostra/Common.hpp"
#include "game/Ostra/OstraWebRequest.hpp"
#include "game/Ostra/StatsController.hpp"
#include "tests/engine/platform/PlayerPrefsTestSupport.hpp"
#include "tests/engine/platform/WebRequestTestSupport.hpp"
#include "tests/game/Ostra/ChannelTestHost.hpp"

namespace {

using Json = nlohmann::ordered_json;

// Polls (the reports come from the host's threads, not from frames) until `done` holds.
bool WaitFor(const std::function<bool()>& done, double seconds = 5) {
    // The steady clock keeps the timeout right even if the system time is changed during a run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the deadline, so one that already holds returns at once
    // without sleeping. It is called with no lock held, so it must take the mutex of whatever it
    // reads.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The real device host on a temporary data directory, its delays shortened, and the
// channel component talking to it.
class DeviceHostChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ChannelTesting::FreshChannelStart();
        // Written before the host is installed, so the settings are in place whenever it reads
        // them.
        PlayerPrefsTest::WriteFile(dir.path() / "device.json",
                                   R"({"remote_config":{"ad_type":"2"},"ads":{"init_delay":0}})");
        DeviceHost::HostOptions options;
        options.timeScale = 0.002;
        host = &DeviceHost::Install(dir.path(), options);
        sdk = &ChannelTesting::CreateSdk();
    }
    void TearDown() override {
        // The component goes first, while the host it talks to still exists. The channel is reset
        // last, so that the next test does not start with a connection to this host.
        Engine::SceneManager::ResetForTests();
        DeviceHost::Uninstall();
        Ostra::AndroidChannel::ResetForTests();
    }

    // The host saw a call of this module and method with these params.
    bool HostSaw(int module, const std::string& method, const Json& params) const {
        // Only the first call with the same module, method and params counts: if that one ended in
        // an error the answer is false, even if an identical later call succeeded.
        for (const auto& call : host->Calls()) {
            if (call.module == module && call.method == method && Json(call.params) == params) {
                return call.error.empty();
            }
        }
        return false;
    }

    PlayerPrefsTest::TempDir dir;
    // Neither pointer owns its object. Both are valid only between SetUp and TearDown.
    DeviceHost::Host* host = nullptr;
    Ostra::OstraSDK* sdk = nullptr;
};

TEST_F(DeviceHostChannelTest, TheHostServesTheCallsAndReportsOnItsOwnThreads) {
    // Guards both vectors, which the callback fills on a host thread while the test thread polls
    // them.
    std::mutex mutex;
    std::vector<Ostra::AdMessage> ads;
    std::vector<std::thread::id> threads;
    auto connection = sdk->ads->messageActionReceiver.Add([&](const Ostra::AdMessage& m) {
        std::lock_guard lock(mutex);
        ads.push_back(m);
        threads.push_back(std::this_thread::get_id());
    });
    sdk->ads->LoadRewardedVideo("ad_common");
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard lock(mutex);
        return !ads.empty();
    }));
    {
        // The lock ends with this block, before further calls go to the host, so a report arriving
        // later is not held up in the callback.
        std::lock_guard lock(mutex);
        EXPECT_EQ(ads[0].action, Ostra::AdAction::READY);
        EXPECT_EQ(ads[0].type, Ostra::AdType::REWARDVIDEO);
        EXPECT_EQ(ads[0].adPlacement, "ad_common");
        EXPECT_NE(threads[0], std::this_thread::get_id());
    }
    EXPECT_TRUE(HostSaw(0, "loadRewardedVideo", Json::array({"ad_common"})));
    EXPECT_TRUE(sdk->ads->IsInitSuccessful());
    EXPECT_TRUE(sdk->ads->IsRewardedVideoReady("ad_common"));
    // The value from device.json wins over the default "1" passed here.
    EXPECT_EQ(sdk->stats->GetRemoteConfig("ad_type", "1"), "2");
    EXPECT_EQ(sdk->stats->GetRemoteConfig("rank_show", "2"), "2");  // not configured: the default
    EXPECT_EQ(sdk->common->getPayPlatform(), 2);
    EXPECT_TRUE(sdk->common->isInstallWechat());
    EXPECT_FALSE(sdk->common->isInstallAliPay());
    sdk->common->SetUserId("uid-7");
    // Read straight after the call without waiting, so the call must have reached the host by the
    // time it returns.
    EXPECT_EQ(host->UserId(), "uid-7");
    sdk->common->SyncServerTime(1767000000.0);
    EXPECT_EQ(host->ServerTime(), 1767000000.0);

    Movie::ABTest::ABTestManager manager;  // the default reader goes through the channel
    manager.InitData();
    EXPECT_EQ(manager.adType, "2");
    // The configured ad_type "2" switches this test off, while rank_show, which device.json does
    // not set, leaves its test on.
    EXPECT_FALSE(manager.ABTest(Movie::ABTest::ABTestManager::AD_TYPE));
    EXPECT_TRUE(manager.ABTest(Movie::ABTest::ABTestManager::RANK_SHOW));
}

TEST_F(DeviceHostChannelTest, AnUnsignedWeChatAuthorisationComesBackRefused) {
    std::mutex mutex;
    std::vector<Ostra::AuthMessage> answers;
    auto connection = sdk->auth->authResultCallback.Add([&](const Ostra::AuthMessage& m) {
        std::lock_guard lock(mutex);
        answers.push_back(m);
    });
    // The text has an app id but no signature, so the host answers with a refusal. The second
    // argument is a tag that comes back unchanged and lets the caller match the answer to the
    // request.
    sdk->auth->authWechat("appid=wx1", "bind-1");
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard lock(mutex);
        return !answers.empty();
    }));
    // Held to the end of the test, and released before the connection is destroyed because it was
    // declared later.
    std::lock_guard lock(mutex);
    EXPECT_EQ(answers[0].status, Ostra::AuthStatus::WECHAT_ERR);
    EXPECT_EQ(answers[0].auth_tag, "bind-1");
    EXPECT_FALSE(answers[0].error_message.empty());
}

TEST_F(DeviceHostChannelTest, AFailedRequestIsRecordedByTheHostWithoutItsBody) {
    WebRequestTesting::LoopbackServer server;
    server.server().Post("/fail", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    server.Start();
    Ostra::OstraWebRequest request = Ostra::OstraWebRequest::Post(
        server.HttpUrl("/fail"), R"({"params":"secret-ish"})", "application/json");
    auto task = request.SendWebRequest();
    WebRequestTesting::RunFramesUntil([&] { return task.IsCompleted(); });
    // A 500 answer still completes the task successfully; the failure shows only in the request's
    // state and in the host's record.
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    const std::string errors = PlayerPrefsTest::ReadFile(dir.path() / "api_errors.jsonl");
    ASSERT_FALSE(errors.empty());
    // The file holds one JSON object a line, and only the first is parsed.
    const Json line = Json::parse(errors.substr(0, errors.find('\n')));
    EXPECT_EQ(line["url"], server.HttpUrl("/fail"));
    EXPECT_EQ(line["method"], "POST");
    EXPECT_EQ(line["response_code"], 500);
    // Searches the whole file, not just the parsed line, so the request body may not turn up in
    // any field.
    EXPECT_EQ(errors.find("secret-ish"), std::string::npos);
}

}  // namespace
