#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/task/Task.hpp"
#include "server/src/core/clock.h"
#include "server/src/http/server.h"
#include "server/src/services.h"
#include "tests/engine/platform/WebRequestTestSupport.hpp"
#include "tests/game/LogCapture.hpp"
#include "tests/support/TestWorld.hpp"

namespace GameServerTesting {

using Json = nlohmann::ordered_json;

// The device's ids and WeChat identity in every test.
inline constexpr const char* kDeviceId = "device-api-test-0001";
inline constexpr const char* kAndroidId = "a1b2c3d4e5f60718";
inline constexpr const char* kOpenId = "oApiTestOpenId0001";
// 2025-12-29 17:20:00 in Shanghai (09:20 UTC).
inline constexpr int64_t kServerStart = 1767000000;

// The game as it runs on a phone against the local game server on loopback: the test
// world (engine headless on a manual clock, the repository's assets, a fresh install
// with an empty store and no token, a local server with fresh secrets, here on a manual
// clock of its own), the device host with this device's profile (`deviceProfile` adds to
// it before SetUp) and the SDK channel component. The client clock starts synchronised
// with the server's. Toasts (shown by the real toast page) and the log are recorded.
// The frames these helpers run do not move the manual clock: a test moves time itself.
// Its helpers are public so that tables of cases can use them.
class GameServerTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // The device.json the host reads; tests add keys in their constructor.
    Json deviceProfile = Json::object();

    // Runs frames (real time passes for the network) until the task ends; fails the test
    // when it does not end within the guard.
    template <class T>
    static void Await(const Engine::Task<T>& task, double guardSeconds = 20) {
        WebRequestTesting::RunFramesUntil([&] { return task.IsCompleted(); }, guardSeconds);
        ASSERT_TRUE(task.IsCompleted()) << "the call did not end";
    }
    // The result of the task once it ended (its error fails the test).
    template <class T>
    static T Run(Engine::Task<T> task, double guardSeconds = 20) {
        Await(task, guardSeconds);
        if (task.IsFaulted()) {
            ADD_FAILURE() << "the call failed: " << ErrorOf(task);
            throw std::runtime_error("the call failed");
        }
        return task.Result();
    }
    static void Run(Engine::Task<> task, double guardSeconds = 20);
    template <class T>
    static std::string ErrorOf(const Engine::Task<T>& task) {
        if (!task.IsFaulted()) {
            return "no error";
        }
        return ErrorText(task.Exception());
    }
    static std::string ErrorText(const std::exception_ptr& error);
    // Runs frames until `done` holds (real time passes).
    static bool RunUntil(const std::function<bool()>& done, double guardSeconds = 20);

    // Logs the device in through the game (time sync, login, user info); fails the test
    // unless that succeeds.
    void LogIn();
    // Every later call goes to a loopback port where nothing listens.
    void TakeNetworkDown();
    // The local server starts again on its port; `wipeData`: with an empty database, as a
    // server reinstalled from scratch (every session and player gone).
    void RestartServer(bool wipeData) { m_world->RestartServer(wipeData); }

    QuizServer::Services& Services() { return m_world->Server()->GetServices(); }
    QuizServer::ManualClock& ServerClock() { return *m_serverClock; }
    // The server's player of this device (0 before its first login).
    int64_t Player();
    // Sets the answer counters of this device's player on the server.
    void SetServerAnswers(int64_t total, int64_t right);
    // Binds this device's player to kOpenId on the server, as a WeChat binding does.
    void BindOnServer();
    int64_t ServerCash();
    // Credits this device's player on the server (fen or coins).
    void CreditOnServer(bool cash, int64_t amount);
    // Opens a wheel chance for this device's player, as a reached answer count does.
    void OpenWheelChance();
    // The lines the device host wrote to analytics.jsonl.
    std::vector<Json> Analytics() const;
    const std::filesystem::path& DataDir() const { return m_world->DataDir(); }
    // The world itself, for taps and screenshots (its frames move the manual clock).
    TestSupport::TestWorld& World() { return *m_world; }
    // Loads the game scene (the main screen) and runs until its controllers are up and
    // its quiz tab has its first question.
    void OpenGameScene();

    std::vector<std::string> toasts;
    int exchanges = 0;  // network exchanges the transport started
    GameTesting::LogCapture log;

private:
    std::shared_ptr<QuizServer::ManualClock> m_serverClock;
    std::unique_ptr<TestSupport::TestWorld> m_world;
    Engine::ScopedConnection m_toasts;
    Engine::ScopedConnection m_requests;
};

}  // namespace GameServerTesting
