/*
 * Boots the engine, the device host and, when asked, a game server inside the test process, and
 * lets a test drive them frame by frame. The constructor clears the global state, then points
 * storage, assets, client and renderer at this world; the destructor lets running requests end
 * before it takes them down. Frames go through Step(), which advances the manual clock and gives
 * work on other threads some real time. RunFrames, RunFor, RunUntil, Tap and LoadScene build on
 * it, and RunUntil is bounded in both game time and real time.
 */
#include "tests/support/TestWorld.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "device/DeviceHost.hpp"
#include "engine/assets/AddressLoader.hpp"
#include "engine/assets/AssetPaths.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/FrameLoop.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/core/Time.hpp"
#include "engine/crypto/base64.h"
#include "engine/crypto/random.h"
#include "engine/platform/Application.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/platform/VideoPlayer.hpp"
#include "engine/platform/WebRequest.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/render/SoftwareRenderer.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/task/TaskScheduler.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Display.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/UIRuntime.hpp"
#include "engine/ui/UiAssetLoaders.hpp"
#include "engine/ui/UiComponents.hpp"
#include "game/Movie/GameComponents.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/Server/ServerClient.hpp"
#include "game/OrlinFramework/Settings/ProjectSettings.hpp"
#include "game/OrlinFramework/SingletonResets.hpp"
#include "server/src/http/server.h"

#if !defined(MQ_TEST_ASSETS_DIR) || !defined(MQ_TEST_ONLY_ASSETS_DIR)
#error "test_support needs MQ_TEST_ASSETS_DIR and MQ_TEST_ONLY_ASSETS_DIR (the assets folders)"
#endif

namespace TestSupport {
namespace {

// True from the start of the constructor to the end of the destructor. The world works on
// process-wide state, so two at once would overwrite each other's.
bool g_worldExists = false;

std::filesystem::path MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mq-world-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary directory");
    }
    return pattern;
}

// 24 random bytes as 32 URL-safe Base64 characters: printable ASCII, as the settings want.
std::string RandomSecret() {
    // 24 is a multiple of 3, so the encoding needs no padding: 24 / 3 * 4 = 32.
    return Engine::Crypto::Base64UrlEncode(Engine::Crypto::RandomBytes(24));
}

// The inner block closes the stream before the mode is set. The replace option drops whatever mode
// the file was created with, so group and others end up with no access.
void WriteOwnerOnly(const std::filesystem::path& file, const std::string& text) {
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            throw std::runtime_error("cannot write " + file.string());
        }
    }
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace);
}

}  // namespace

// Works on globals alone and uses no member, so the constructor can call it before the directories
// exist, and the destructor while the client and the device host are still installed.
void TestWorld::ResetEngineState() {
    // Scenes first: destroying the keep-alive scene ends every singleton and cancels
    // their destroy tokens, so the task reset below unwinds the waits they left.
    Engine::SceneManager::ResetForTests();
    OrlinFramework::SingletonResets::ResetAllForTests();
    Engine::TaskScheduler::ResetForTests();
    Engine::AddressLoader::ResetForTests();
    Engine::Tween::ResetForTests();
    Engine::Input::Reset();
    Engine::EventSystem::current().Reset();
    Engine::Time::SetTimeScale(1.0f);
    OrlinFramework::Settings::ProjectSettings::Unload();
    Engine::Application::ClearOpenedUrls();
    Engine::Application::ClearQuitRequest();
    Engine::Application::SetTargetFrameRate(-1);
}

TestWorld::TestWorld(TestWorldOptions options) : m_options(std::move(options)) {
    // Checked before anything global is touched. A constructor that throws runs no destructor, so
    // the first world stays intact and its flag stays set.
    if (g_worldExists) {
        throw std::logic_error("only one TestWorld may exist at a time");
    }
    g_worldExists = true;
    if (m_options.quietConsole) {
        Engine::Log::SetConsoleEnabled(false);
    }
    // Connected before the reset, so that lines logged while the world boots are collected too.
    m_logListener = Engine::Log::AddListener([this](const Engine::LogMessage& m) { m_logged.push_back(m); });

    Engine::FrameLoop::Instance().SetClock(std::make_shared<Engine::ManualClock>());
    ResetEngineState();

    m_rootDir = MakeTempDir();
    m_dataDir = m_rootDir / "data";
    std::filesystem::create_directories(m_dataDir);
    Engine::Application::SetPersistentDataPath(m_dataDir.string());
    Engine::PlayerPrefs::Open(m_dataDir);
    // Must come after PlayerPrefs::Open, because the values are reloaded from the store just
    // opened. The guide flags are set further down, or this reload would replace them.
    Movie::LocalStorage::ReloadProperties();
    m_serverClient = std::make_unique<Movie::Server::ServerClient>();
    // Install gets a plain pointer; the world keeps the ownership and must keep the client alive
    // while scenes may use it.
    Movie::Server::ServerClient::Install(m_serverClient.get());
    if (m_options.firstTimeGuidesSeen) {
        Movie::LocalStorage::UserGuideShow.Set(true);
        Movie::LocalStorage::UserGuideCard.Set(true);
    }

    Engine::AssetPaths::SetRoot(MQ_TEST_ASSETS_DIR);
    Engine::AssetPaths::AddFallbackRoot(MQ_TEST_ONLY_ASSETS_DIR);
    Engine::RegisterUiComponents(Engine::ComponentRegistry::Instance());
    Engine::RegisterRenderAndUiAssetLoaders();
    Movie::RegisterGameComponents(Engine::ComponentRegistry::Instance());
    // Clips decode without pictures unless frames are drawn, as in a headless run.
    Engine::VideoPlayer::SetHeadlessDefault(!m_options.pixels);
    if (m_options.pixels) {
        Engine::Display::SetRenderer(
            std::make_unique<Engine::SoftwareRenderer>(m_options.screenWidth, m_options.screenHeight));
    } else {
        Engine::Display::SetRenderer(
            std::make_unique<Engine::NullRenderer>(m_options.screenWidth, m_options.screenHeight));
    }

    DeviceHost::HostOptions device;
    // A scale of 0.01 turns a device delay of 3 s into 30 ms.
    device.timeScale = m_options.deviceTimeScale;
    DeviceHost::Install(m_dataDir, device);

    if (m_options.server) {
        // Needs m_rootDir, which holds the server's data and the client's settings file.
        StartServer();
    }
}

TestWorld::~TestWorld() {
    // Requests still running (the main screen's first refreshes, say) would otherwise end
    // in the next world and act there (a toast over its screen): let them end in this one.
    const auto drainUntil = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Stepping frames lets the replies be delivered and their handlers finish. The limit of 2 s
    // keeps a request that never ends from hanging the test run.
    while (!Engine::WebRequest::CloseIdleConnections() && std::chrono::steady_clock::now() < drainUntil) {
        Step();
    }
    // Scenes and singletons go while the device host, the client and the server still exist, since
    // code that runs as they are destroyed may still call them.
    ResetEngineState();
    DeviceHost::Uninstall();
    m_serverClient.reset();
    if (m_server) {
        m_server->Stop();
        m_server.reset();
    }
    // Closed once the scenes are gone and before its directory is removed below.
    Engine::PlayerPrefs::Close();
    Engine::Display::ReleaseRenderer();
    Engine::VideoPlayer::SetHeadlessDefault(false);
    // The default size in TestWorldOptions, so that a world with another size leaves no trace.
    Engine::Camera::SetScreenSize(720, 1280);
    Engine::Application::SetPersistentDataPath("");
    m_logListener.Disconnect();
    Engine::Log::SetConsoleEnabled(true);
    std::error_code ec;
    std::filesystem::remove_all(m_rootDir, ec);
    g_worldExists = false;
}

void TestWorld::StartServer() {
    // Kept as a member because RestartServer starts the server again from these same options.
    m_serverOptions = std::make_shared<QuizServer::ServerOptions>();
    QuizServer::ServerOptions& server = *m_serverOptions;
    server.settings.server_base_url = "http://127.0.0.1:1/prod";  // the server reads only the stage
    server.settings.envelope_signing_salt = RandomSecret();
    server.settings.payload_key = RandomSecret();
    server.settings.form_signing_salt = RandomSecret();
    server.dataDir = m_rootDir / "server";
    server.clock = m_options.serverClock;
    server.resourceDir = m_options.serverResourceDir;
    server.workerThreads = 8;
    m_server = std::make_unique<QuizServer::Server>();
    const int port = m_server->Start(server);
    server.port = port;  // a restart binds the same one

    const std::string origin = "http://127.0.0.1:" + std::to_string(port);
    m_serverBaseUrl = origin + "/prod";
    // The client must hold the same salts and key as the server, or the two could not read and
    // check each other's messages.
    const nlohmann::ordered_json settings = {
        {"server_base_url", m_serverBaseUrl},
        {"envelope_signing_salt", server.settings.envelope_signing_salt},
        {"payload_key", server.settings.payload_key},
        {"form_signing_salt", server.settings.form_signing_salt},
        {"user_agreement_url", m_serverBaseUrl + "/static/user-agreement.html"},
        {"privacy_policy_url", m_serverBaseUrl + "/static/privacy-policy.html"},
    };
    m_settingsFile = m_rootDir / "client.json";
    WriteOwnerOnly(m_settingsFile, settings.dump(2) + "\n");
}

void TestWorld::RestartServer(bool wipeData) {
    if (!m_server) {
        throw std::logic_error("RestartServer: the world has no server");
    }
    // Idle connections lead to the server that is about to stop; a later request sent on one of
    // them would fail.
    Engine::WebRequest::CloseIdleConnections();
    m_server->Stop();
    if (wipeData) {
        // Only between Stop and Start is the folder not in use by the server.
        std::filesystem::remove_all(m_serverOptions->dataDir);
    }
    // The options carry the port of the first start, so the base URL and the settings file given
    // to the client remain valid.
    m_server->Start(*m_serverOptions);
}

DeviceHost::Host& TestWorld::Device() const {
    return *DeviceHost::Require("TestWorld::Device");
}

void TestWorld::Step() {
    // Real work in flight runs on other threads (curl, the server, the device host): give
    // it a moment of real time per frame, else the manual clock races far ahead of it.
    Engine::WebRequest::WaitForNetwork(0.002);
    const auto host = DeviceHost::Current();
    // Sleeps only while there is something to wait for, so idle frames run at full speed. With at
    // least 0.5 ms of real time per frame of 1/60 s, a device delay of 30 ms takes at most about
    // 60 frames, or 1 s of game time.
    if ((host && !host->GetScheduler().IsIdle()) || Engine::MainThread::Pending() > 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    Engine::FrameLoop::Instance().Step(kFrameSeconds);
}

void TestWorld::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        Step();
    }
}

void TestWorld::RunFor(double seconds) {
    // Rounds to the nearest frame: 0.5 s gives 30 frames, 0.02 s gives one, and 0.005 s gives
    // none.
    RunFrames(static_cast<int>(seconds / kFrameSeconds + 0.5));
}

bool TestWorld::RunUntil(const std::function<bool()>& done, double timeoutSeconds, std::string_view what) {
    const auto realStart = std::chrono::steady_clock::now();
    const long frames = static_cast<long>(timeoutSeconds / kFrameSeconds + 0.5);
    // One pass more than there are frames, so the condition is also checked after the last one: 10
    // s mean 600 frames and 601 checks. A time-out of 0 checks once and steps nothing.
    for (long i = 0; i <= frames; ++i) {
        if (done()) {
            return true;
        }
        const double realSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
        // Frames can cost more real time than game time, so the count of frames alone would not
        // bound the wait. The condition is checked first, so one that holds late still counts.
        if (realSeconds > m_options.realTimeLimitSeconds) {
            ADD_FAILURE() << what << " did not hold within the real-time limit of "
                          << m_options.realTimeLimitSeconds << " s (" << i << " frames run)";
            return false;
        }
        if (i < frames) {
            Step();
        }
    }
    ADD_FAILURE() << what << " did not hold within " << timeoutSeconds << " s of game time";
    return false;
}

bool TestWorld::LoadScene(const std::string& name, double timeoutSeconds) {
    auto operation = Engine::SceneManager::LoadSceneAsync(name, Engine::LoadSceneMode::Single);
    // A time-out has already been reported by RunUntil; a load that ended with an error is
    // reported below. Both return false.
    if (!RunUntil([&] { return operation->isDone(); }, timeoutSeconds, "the load of scene " + name)) {
        return false;
    }
    EXPECT_TRUE(operation->succeeded()) << operation->error();
    return operation->succeeded();
}

Engine::SceneObject* TestWorld::Find(std::string_view path) {
    // The path from a scene root wins when both places have a match.
    if (Engine::SceneObject* found = Engine::SceneObject::FindByName(path)) {
        return found;
    }
    return Engine::SceneObject::FindByName("UIRoot/" + std::string(path));
}

bool TestWorld::Tap(std::string_view path) {
    Engine::SceneObject* object = Find(path);
    if (object == nullptr) {
        ADD_FAILURE() << "Tap: no active object at " << path;
        return false;
    }
    if (object->rectTransform() == nullptr || !Engine::Input::TapCenterOf(object->rectTransform())) {
        ADD_FAILURE() << "Tap: " << path << " is not on a drawn canvas";
        return false;
    }
    // The press and the release take one frame each; without these frames the caller would look at
    // the screen before the tap had any effect.
    RunFrames(2);
    return true;
}

void TestWorld::Screenshot(const std::filesystem::path& path) {
    // A renderer that keeps a frame can be saved as it is. Without one, a software renderer takes
    // its place for a single picture.
    if (Engine::Display::renderer() != nullptr && Engine::Display::renderer()->Frame() != nullptr) {
        Engine::UIRuntime::Render();
        Engine::Display::renderer()->Screenshot(path.string());
        return;
    }
    // Released and not destroyed, so the very same renderer can be put back afterwards; it is null
    // when none was set.
    std::unique_ptr<Engine::Renderer> previous = Engine::Display::ReleaseRenderer();
    Engine::Display::SetRenderer(
        std::make_unique<Engine::SoftwareRenderer>(m_options.screenWidth, m_options.screenHeight));
    Engine::UIRuntime::Render();
    Engine::Display::renderer()->Screenshot(path.string());
    // The result is dropped, which destroys the temporary renderer.
    Engine::Display::ReleaseRenderer();
    if (previous) {
        Engine::Display::SetRenderer(std::move(previous));
    }
}

// Returns copies in the order they were logged; lines logged later do not show up in them.
std::vector<std::string> TestWorld::Logged(Engine::LogType type) const {
    std::vector<std::string> lines;
    for (const auto& m : m_logged) {
        if (m.type == type) {
            lines.push_back(m.message);
        }
    }
    return lines;
}

// A plain, case-sensitive substring search; an empty fragment matches any line of the type.
bool TestWorld::LoggedContaining(Engine::LogType type, std::string_view fragment) const {
    for (const auto& m : m_logged) {
        if (m.type == type && m.message.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace TestSupport
