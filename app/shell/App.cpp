/*
 * Brings the whole program up, runs it and maps every failure to an exit code. RunMovieQuiz parses
 * the arguments and sets up the process; Run then prepares folders, store, server, display and
 * device host in that order, since each step uses what earlier ones made, and hands over to the
 * game loop. Session holds what must be stopped afterwards, and its destructor does so on a normal
 * return and on an exception alike. Helpers turn expected errors into StartFailure, which carries
 * the exit code up to RunMovieQuiz.
 */
#include "app/shell/App.hpp"

#include <csignal>
#include <iostream>
#include <memory>
#include <random>

#include "app/shell/AdOverlayView.hpp"
#include "app/shell/AnswerScreen.hpp"
#include "app/shell/AppDirs.hpp"
#include "app/shell/Automation.hpp"
#include "app/shell/ClientSettings.hpp"
#include "app/shell/CommandLine.hpp"
#include "app/shell/DisplaySetup.hpp"
#include "app/shell/EmbeddedServer.hpp"
#include "app/shell/GameHandOff.hpp"
#include "app/shell/HeadlessDemo.hpp"
#include "app/shell/MallocArenas.hpp"
#include "app/shell/RunLoop.hpp"
#include "app/shell/SceneLog.hpp"
#include "app/shell/ScriptedPlayer.hpp"
#include "app/shell/ShellRenderer.hpp"
#include "app/shell/StopSignals.hpp"
#include "app/shell/Tour.hpp"
#include "app/shell/TourSetup.hpp"
#include "device/DeviceHost.hpp"
#include "device/DeviceProfile.hpp"
#include "engine/assets/AssetPaths.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/platform/WebRequest.hpp"
#include "engine/ui/Display.hpp"
#include "game/Movie/Server/ServerClient.hpp"
#include "game/Movie/Server/ServerSettings.hpp"
#include "game/OrlinFramework/Utility.hpp"
#include "server/src/http/server.h"
#include "server/src/storage/private_files.h"

#ifndef MQ_DEFAULT_ASSETS_DIR
#error "movie_quiz_shell needs MQ_DEFAULT_ASSETS_DIR (the source tree's assets folder)"
#endif

namespace MovieQuiz {
namespace {

// A start that cannot go on; the message says why, the code is the exit code.
class StartFailure : public std::runtime_error {
public:
    // The code travels with the message because only the place that throws knows whether the
    // user's input or the environment was at fault.
    StartFailure(int exitCode, const std::string& message)
        : std::runtime_error(message), m_exitCode(exitCode) {}
    int exitCode() const { return m_exitCode; }

private:
    int m_exitCode;
};

// A tour gets its own data folder, prepared from the tour folder, and a device set up for quick
// ads. A folder error counts as bad input when --data named the folder, and as a plain failure
// when the default location was used.
std::filesystem::path DataDirOf(const CommandLine& c) {
    try {
        if (c.tourDir) {
            const std::filesystem::path dir = PrepareTourDataDir(*c.tourDir, c.dataDir);
            WriteQuickAdsDevice(dir);
            return dir;
        }
        return PrepareDataDir(c.dataDir);
    } catch (const DirectoryError& e) {
        throw StartFailure(c.dataDir ? kExitBadInput : kExitFailed, std::string("data folder: ") + e.what());
    }
}

std::filesystem::path AssetRootOf(const CommandLine& c) {
    const std::filesystem::path root = c.assetsDir.value_or(MQ_DEFAULT_ASSETS_DIR);
    std::error_code ec;
    // The error_code overload returns false for a missing or unreadable path instead of throwing,
    // so both cases end in the message below. As with the data folder, the exit code depends on
    // whether the user named the root.
    if (!std::filesystem::is_directory(root / "Assets", ec)) {
        throw StartFailure(
            c.assetsDir ? kExitBadInput : kExitFailed,
            (c.assetsDir ? "--assets " : "the asset folder ") + root.string() + " has no Assets folder");
    }
    return root;
}

void OpenPlayerPrefs(const std::filesystem::path& dataDir) {
    try {
        Engine::PlayerPrefs::Open(dataDir);
    } catch (const Engine::PlayerPrefsError& e) {
        std::string message = std::string("the key-value store cannot be opened: ") + e.what();
        // The second line is added only when the damaged file really was moved aside; the start
        // still fails this time, so that the player learns of it before playing on with an empty
        // store.
        if (e.GetKind() == Engine::PlayerPrefsError::Kind::Damaged && !e.AsidePath().empty()) {
            message += "\nthe damaged file was moved to " + e.AsidePath().string() +
                       "; the next start begins with an empty store";
        }
        throw StartFailure(kExitFailed, message);
    }
}

// Everything that runs beside the game, stopped in order however the run ends: the
// window first, then the device host, the server, and the store last.
class Session {
public:
    Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    // Runs on every way out of Run once the session exists. The catch is needed because an
    // exception leaving a destructor would end the process at once and lose the exit code; it is
    // printed instead.
    ~Session() {
        try {
            Engine::Display::ReleaseRenderer();
            if (m_deviceHost) {
                DeviceHost::Uninstall();
            }
            // The server's workers wait out an idle keep-alive connection (seconds) before
            // they stop; the client closing its pooled connections first ends them at once.
            Engine::WebRequest::CloseIdleConnections();
            server.Stop();
            Engine::PlayerPrefs::Close();
        } catch (const std::exception& e) {
            std::cerr << "movie-quiz: while stopping: " << e.what() << "\n";
        }
    }
    void InstallDeviceHost(const std::filesystem::path& dataDir,
                           std::shared_ptr<DeviceHost::AdOverlay> overlay) {
        DeviceHost::HostOptions options;
        options.overlay = std::move(overlay);
        try {
            DeviceHost::Install(dataDir, options);
        } catch (const DeviceHost::DeviceProfileError& e) {
            throw StartFailure(kExitBadInput, e.what());
        }
        // Set only after Install has returned, so the destructor does not uninstall a host whose
        // installation threw.
        m_deviceHost = true;
    }

    EmbeddedServer server;
    // The game's server client of this run (token, clock, settings), opened with the store.
    Movie::Server::ServerClient serverClient;

private:
    bool m_deviceHost = false;
};

// The settings the game plays with: a real server's, or the embedded server's (which is
// started here, and whose client file is rewritten with its port).
QuizServer::Settings PrepareServer(const CommandLine& c, const std::filesystem::path& dataDir,
                                   Session& session) {
    if (c.UsesRealServer()) {
        // The file is the player's: warned about, not changed.
        if (const auto warning = QuizServer::OpenToOthers(*c.configFile, "the settings file")) {
            Engine::Log::Warning(*warning);
        }
        return LoadRealServerSettings(*c.configFile, c.serverUrl);
    }
    // The port is known only once the server has started, so the order is fixed: load or create
    // the settings, start with them, point a copy at the port, then save that copy for the client
    // to use.
    const std::filesystem::path file = ConfigDir() / "client.json";
    const QuizServer::Settings secrets = LoadOrCreateEmbeddedSettings(file);
    const int port = session.server.Start(secrets, dataDir / "server");
    const QuizServer::Settings settings = PointAtEmbeddedServer(secrets, port);
    SaveSettings(file, settings);
    Engine::Log::Info("settings: " + file.string());
    return settings;
}

// The scripted player of --autoplay, with a fresh seed when none was given.
std::unique_ptr<ScriptedPlayer> MakePlayer(const CommandLine& c, const DisplaySetup& display,
                                           Automation& automation, const Session& session) {
    // Without --autoplay there is no player, and the game loop is given a null pointer.
    if (!c.autoplayQuestions) {
        return nullptr;
    }
    AutoplayOptions options;
    options.questions = *c.autoplayQuestions;
    options.seed = c.autoplaySeed.value_or(std::random_device{}());
    options.logFile = c.autoplayLog;
    options.overlay = display.adOverlay;
    options.screen = MakeQuizAnswerScreen();
    if (c.autoplayShots) {
        std::error_code error;
        std::filesystem::create_directories(*c.autoplayShots, error);
        if (error) {
            throw StartFailure(kExitBadInput,
                               "--autoplay-shots " + c.autoplayShots->string() + ": " + error.message());
        }
        // The folder is copied into the callback, but the automation is held by reference, so it
        // must outlive the player; Run declares it first for that reason. A sight named "a" is
        // saved as a.png in that folder.
        options.sight = [&automation, dir = *c.autoplayShots](const std::string& name) {
            automation.ScreenshotThisFrame(dir / (name + ".png"));
        };
    }
    // The ledger can be read only from the embedded server running in this process. With a real
    // server the callback stays empty.
    if (!c.UsesRealServer()) {
        options.serverBalances = [&server = session.server]() -> std::optional<Balances> {
            const std::optional<QuizServer::Balances> ledger =
                server.LedgerBalances(OrlinFramework::Utility::GetDeviceId());
            // No ledger entry for this device is passed on as "unknown", not as balances of zero,
            // which would look like a real result.
            if (!ledger) {
                return std::nullopt;
            }
            return Balances{ledger->cash, ledger->coin};
        };
    }
    // A runtime_error while the player is being built is reported as bad input, since what it is
    // built from comes from the command line.
    try {
        return std::make_unique<ScriptedPlayer>(std::move(options), std::cout);
    } catch (const std::runtime_error& e) {
        throw StartFailure(kExitBadInput, e.what());
    }
}

// The tour of --tour, with its hands on the embedded server.
std::unique_ptr<Tour> MakeTour(const CommandLine& c, const DisplaySetup& display, Session& session) {
    if (!c.tourDir) {
        return nullptr;
    }
    TourOptions options;
    options.dir = *c.tourDir;
    // Reads the current screen size, so Run must have called SetScreenSizeTo before; 720 by 1280
    // becomes "720x1280".
    options.screen = std::to_string(Engine::Screen::width()) + "x" + std::to_string(Engine::Screen::height());
    options.overlay = display.adOverlay;
    // These callbacks let the tour take the server down, bring it back and move its clock forward.
    // They hold the session by reference, so the tour must be destroyed before it.
    options.server.stop = [&session] { session.server.Stop(); };
    options.server.start = [&session] { session.server.Restart(); };
    options.server.moveClock = [&session](int64_t seconds) { session.server.Clock().MoveOn(seconds); };
    try {
        return std::make_unique<Tour>(std::move(options), std::cout);
    } catch (const std::runtime_error& e) {
        throw StartFailure(kExitBadInput, e.what());
    }
}

// Headless tours run game time faster unless asked otherwise.
double TimeScaleOf(const CommandLine& c, bool headless) {
    constexpr double kTourTimeScale = 10.0;
    // An explicit --time-scale wins in every case. Otherwise a headless tour runs at 10, while a
    // tour in a window and any normal run stay at 1.
    return c.timeScale.value_or(c.tourDir && headless ? kTourTimeScale : 1.0);
}

int Run(CommandLine c) {
    const std::filesystem::path dataDir = DataDirOf(c);
    if (WantsHeadlessDemo(c)) {
        SetUpHeadlessDemo(c, dataDir / "demo", std::cout);
    }
    Engine::Application::SetPersistentDataPath(dataDir.string());
    Engine::AssetPaths::SetRoot(AssetRootOf(c));
    OpenPlayerPrefs(dataDir);

    // Declared before everything that uses it: locals are destroyed in reverse order, so tour,
    // player and automation are gone before the session stops the server and closes the store. The
    // store is opened just above because the session closes it.
    Session session;
    Movie::Server::ServerClient::Install(&session.serverClient);
    const QuizServer::Settings settings = PrepareServer(c, dataDir, session);
    HandSettingsToGame(settings);

    // The second argument tells the display that frames will be saved to files, which is so for
    // timed screenshots, autoplay sights and a tour.
    DisplaySetup display = SetUpDisplay(
        c.headless, !c.screenshots.empty() || c.autoplayShots.has_value() || c.tourDir.has_value(), c.screen);
    session.InstallDeviceHost(dataDir, display.adOverlay);
    // The reference is taken before the pointer is moved to Engine::Display. From then on
    // display.renderer is empty, but the object lives until the session releases it, so the
    // reference stays valid for the whole game loop.
    ShellRenderer& renderer = *display.renderer;
    SetScreenSizeTo(renderer);
    Engine::Display::SetRenderer(std::move(display.renderer));

    RegisterGameComponents();
    const Engine::ScopedConnection sceneLog = LogSceneLoads();
    Automation automation(c.taps, c.screenshots, c.drags);
    Engine::Log::Info("data: " + dataDir.string() + (display.headless ? " (headless)" : ""));
    std::unique_ptr<ScriptedPlayer> player = MakePlayer(c, display, automation, session);
    std::unique_ptr<Tour> tour = MakeTour(c, display, session);
    // Player and tour are lent as plain pointers, null when not asked for; this function keeps
    // ownership until the loop returns.
    return RunGame(kFirstScene, renderer, automation, c.runForSeconds, player.get(),
                   TimeScaleOf(c, display.headless), tour.get());
}

}  // namespace

// A usage error or --help returns before any folder, signal handler or server is touched.
int RunMovieQuiz(std::span<const std::string_view> args) {
    CommandLine c;
    try {
        c = ParseCommandLine(args);
    } catch (const UsageError& e) {
        std::cerr << "movie-quiz: " << e.what() << "\n(see movie-quiz --help)\n";
        return kExitBadInput;
    }
    if (c.help) {
        std::cout << HelpText();
        return kExitOk;
    }
    LimitMallocArenas();
    std::signal(SIGPIPE, SIG_IGN);  // a closed socket is an error to handle, not a death
    CatchStopSignals();
    try {
        // Run's handlers go from special to general. StartFailure has to come before
        // std::exception, its base, or its own exit code would be replaced by kExitFailed.
        return Run(c);
    } catch (const StartFailure& e) {
        std::cerr << "movie-quiz: " << e.what() << "\n";
        return e.exitCode();
    } catch (const Engine::SettingsError& e) {  // the game's and the server's, one type
        std::cerr << "movie-quiz: " << e.what() << "\n";
        return kExitBadInput;
    } catch (const std::exception& e) {
        std::cerr << "movie-quiz: cannot run: " << e.what() << "\n";
        return kExitFailed;
    }
}

}  // namespace MovieQuiz
