#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/FindObjects.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/task/Task.hpp"

namespace DeviceHost {
class Host;
}
namespace Movie::Server {
class ServerClient;
}
namespace QuizServer {
class Server;
class ServerClock;
struct ServerOptions;
}  // namespace QuizServer

namespace TestSupport {

// The object a pointer points to; std::runtime_error naming `what` when it is null (the
// test then fails with that message instead of crashing).
template <class T>
T& Require(T* pointer, std::string_view what = "the object") {
    if (pointer == nullptr) {
        throw std::runtime_error("missing: " + std::string(what));
    }
    return *pointer;
}

struct TestWorldOptions {
    // Start a local game server on a free loopback port, with fresh random secrets written
    // to a settings file (SettingsFile()).
    bool server = false;
    // The server's clock; none: the system clock (the client's envelope times must fall
    // in the server's window).
    std::shared_ptr<const QuizServer::ServerClock> serverClock;
    // The server's resource folder (question bank, tables, static files); empty: the
    // built-in server/data.
    std::filesystem::path serverResourceDir;
    // Draw every frame with the software renderer; otherwise frames draw nothing (much
    // faster), Screenshot() draws just the one it saves and clips decode without pictures.
    bool pixels = false;
    int screenWidth = 720;
    int screenHeight = 1280;
    // Multiplies the device host's delays (ads, callbacks): small so that tests are quick.
    double deviceTimeScale = 0.01;
    // Most real time one RunUntil may take before it gives up with a failure.
    double realTimeLimitSeconds = 60.0;
    // Keep the engine log off the console (it is still collected, see Logged()).
    bool quietConsole = true;
    // The player has seen the quiz screen's first-time guide popups (welcome, scratch
    // cards), so that they do not cover the screens a test looks at; tests of those
    // popups turn this off or clear the flags.
    bool firstTimeGuidesSeen = true;
};

// The game's engine, booted headless for one test: a manual clock stepped 1/60 s per
// frame, a temporary data directory (PlayerPrefs opened there, persistentDataPath set
// to it, removed at the end), the repository's assets, every component registered, the
// device host installed and, when asked, a local game server.
//
// Global state is reset when the world is made and again when it goes, so tests do not
// leak into each other: every scene (the keep-alive one too, so all singletons and the
// page manager's "UIRoot"), the scene-object singletons' instances and "destroyed" marks,
// pending task waits, addressable entries, tweens, input and the event system's pointer,
// the time scale, the project settings, the application's recorded URLs, quit request
// and frame rate, the store (PlayerPrefs re-opened in the new directory and LocalStorage's
// reactive values reloaded from it) and the device host. Plain-object singletons
// (CSharpSingleton) live for the process and are not reset.
//
// Only one world may exist at a time.
class TestWorld {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit TestWorld(TestWorldOptions options = {});
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    const std::filesystem::path& DataDir() const { return m_dataDir; }
    // The client settings file of the local server (server URL, salts, key, legal pages);
    // empty without a server.
    const std::filesystem::path& SettingsFile() const { return m_settingsFile; }
    // "http://127.0.0.1:PORT/prod"; empty without a server.
    const std::string& ServerBaseUrl() const { return m_serverBaseUrl; }
    QuizServer::Server* Server() const { return m_server.get(); }
    // The world's own server client (token, clock, settings, time-outs), current while
    // the world lives.
    Movie::Server::ServerClient& ServerClient() const { return *m_serverClient; }
    // Stops the local server and starts it again on the same port with the same secrets;
    // `wipeData` first removes its data directory, as a server reinstalled from scratch.
    void RestartServer(bool wipeData);
    DeviceHost::Host& Device() const;

    // Frames of 1/60 s. While real work is pending (web requests in flight, the device
    // host's timers, posts from other threads) each frame also waits a little real time
    // for it, so replies arrive within a few frames.
    void RunFrames(int frames);
    void RunFor(double seconds);
    // Runs frames until `done` holds (checked before each frame) or `timeoutSeconds` of
    // game time pass or the real-time limit is reached; false (and a test failure naming
    // `what`) on time-out.
    bool RunUntil(const std::function<bool()>& done, double timeoutSeconds = 10.0,
                  std::string_view what = "the condition");
    // Runs until the task has ended; false (and a failure) on time-out.
    template <class T>
    bool Await(const Engine::Task<T>& task, double timeoutSeconds = 10.0) {
        return RunUntil([&task] { return task.IsCompleted(); }, timeoutSeconds, "the awaited task");
    }
    // Loads a scene by name (single mode) and runs until it is active.
    bool LoadScene(const std::string& name, double timeoutSeconds = 5.0);

    // The object at a path from a scene root ("UIRoot/Canvas_Popup/UIToastPopup") or
    // from "UIRoot" ("Canvas_Popup/UIToastPopup"); nullptr when there is none.
    static Engine::SceneObject* Find(std::string_view path);
    // Taps the centre of the object's rect through the input and the event system (press
    // and release over the next two frames). What is on top there gets the tap, as on a
    // phone. False (and a failure) when the object is missing or not on a drawn canvas.
    bool Tap(std::string_view path);
    // The first open page of type T (active, not closed), or nullptr.
    template <class T>
    static T* FindPage() {
        for (T* page : Engine::FindObjectsOfType<T>()) {
            if (!page->IsClosed() && !page->IsBeingDestroyed()) {
                return page;
            }
        }
        return nullptr;
    }
    // Draws the current frame with the software renderer and writes it as PNG.
    void Screenshot(const std::filesystem::path& path);

    // Log lines of a kind collected since the world was made.
    std::vector<std::string> Logged(Engine::LogType type) const;
    bool LoggedContaining(Engine::LogType type, std::string_view fragment) const;

private:
    void Step();
    void StartServer();
    static void ResetEngineState();

    TestWorldOptions m_options;
    std::filesystem::path m_rootDir;
    std::filesystem::path m_dataDir;
    std::filesystem::path m_settingsFile;
    std::string m_serverBaseUrl;
    std::unique_ptr<Movie::Server::ServerClient> m_serverClient;
    std::unique_ptr<QuizServer::Server> m_server;
    std::shared_ptr<QuizServer::ServerOptions> m_serverOptions;
    std::vector<Engine::LogMessage> m_logged;
    Engine::ScopedConnection m_logListener;
};

}  // namespace TestSupport
