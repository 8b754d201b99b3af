/*
 * Holds the process-wide settings and requests that the game and the app loop share. The static
 * methods work on one State object, with a mutex around strings and lists and atomics for single
 * values. The data directory and the device id are worked out on first request and then kept until
 * a setter replaces them. OpenURL checks and records an address, then may start xdg-open, whose
 * failure travels from a waiting thread back through MainThread::Post. Quit only raises a flag
 * that the loop has to poll.
 */
#include "engine/platform/Application.hpp"

#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "engine/core/Log.hpp"
#include "engine/core/MainThread.hpp"

namespace Engine {
namespace {
// The mutex guards the plain fields up to urlMode. The atomics are used without it, and so is
// quitting, which lets its handlers call back into Application without a deadlock.
struct State {
    std::mutex mutex;
    std::string dataPath;
    bool dataPathCreated = false;
    std::string assetRoot;
    std::string streamingAssets;
    std::string deviceId;
    bool deviceIdSet = false;
    std::vector<std::string> openedUrls;
    UrlOpenMode urlMode = UrlOpenMode::Record;
    Event<> quitting;
    std::atomic<RuntimePlatform> platform{RuntimePlatform::Android};
    std::atomic<int> targetFrameRate{-1};
    std::atomic<bool> quitRequested{false};
    std::atomic<int> exitCode{0};
};
State& TheState() {
    static State* state = new State();  // never destroyed: other threads may ask during exit
    return *state;
}

std::string DefaultDataPath() {
    // XDG: a relative $XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') {
        return (std::filesystem::path(xdg) / "movie-quiz").string();
    }
    const char* home = std::getenv("HOME");
    std::string homeDir = home && home[0] == '/' ? home : "";
    if (homeDir.empty()) {
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) {
            homeDir = pw->pw_dir;
        }
    }
    if (homeDir.empty()) {
        throw std::runtime_error("Application: no data directory: neither XDG_DATA_HOME nor HOME is set");
    }
    return (std::filesystem::path(homeDir) / ".local" / "share" / "movie-quiz").string();
}

// Only web addresses go to the browser; a URL that starts with "-" or uses another
// scheme could make xdg-open do something else than show a page.
bool IsWebUrl(const std::string& url) {
    // Ignores case by lowering only the URL's characters, so the prefixes must be given in lower
    // case. The cast is needed because std::tolower is undefined for negative values.
    auto startsWith = [&](const char* prefix) {
        size_t n = std::char_traits<char>::length(prefix);
        if (url.size() <= n) {
            return false;
        }
        for (size_t i = 0; i < n; ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) {
                return false;
            }
        }
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) {
        return false;
    }
    for (unsigned char c : url) {
        // One space or control character refuses the whole URL. Bytes from 0x80 up pass, so
        // unescaped UTF-8 is accepted.
        if (c < 0x20 || c == 0x7f || c == ' ') {
            return false;
        }
    }
    return url.size() <= 8192;
}

// The opener's first line of complaint, for our one log line.
std::string FirstLine(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    return line.size() > 200 ? line.substr(0, 200) : line;
}

// Reads until the write end is closed everywhere, retrying when a signal interrupts; another error
// returns what has arrived so far. Once 8192 bytes are held, further chunks are read but dropped,
// because a writer facing a full pipe would block and never exit. The last chunk kept may
// overshoot that limit.
std::string ReadAll(int fd) {
    std::string text;
    std::array<char, 1024> chunk{};
    for (;;) {
        ssize_t n = read(fd, chunk.data(), chunk.size());
        if (n > 0) {
            if (text.size() < 8192) {
                text.append(chunk.data(), static_cast<size_t>(n));
            }
        } else if (n == 0 || errno != EINTR) {
            return text;
        }
    }
}

bool LaunchBrowser(const std::string& url, std::function<void()> onFailed) {
    // stdout goes nowhere and stderr into a pipe we read: the opener (and a console
    // browser it may pick) must not write over the game's terminal.
    int errPipe[2];
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        Log::Error("OpenURL: cannot start xdg-open: " + std::system_category().message(errno));
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // The copy made on stderr does not inherit close-on-exec, so it is the one pipe end the opener
    // keeps.
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int error = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its own write end, or ReadAll would never see the end of the pipe.
    close(errPipe[1]);
    if (error != 0) {
        close(errPipe[0]);
        Log::Error("OpenURL: cannot start xdg-open: " + std::system_category().message(error));
        return false;
    }
    // xdg-open hands the URL over and exits; reap it so that it does not linger, and
    // report a failure (exit status other than 0) on the main thread.
    std::thread([pid, fd = errPipe[0], onFailed = std::move(onFailed)]() mutable {
        // Drain the pipe before waiting: an opener blocked on a full pipe would never exit, and
        // waitpid would wait with it.
        std::string complaint = ReadAll(fd);
        close(fd);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            return;
        }
        std::string how = WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                            : "killed by signal " + std::to_string(WTERMSIG(status));
        std::string detail = FirstLine(complaint);
        MainThread::Post([how, detail, onFailed = std::move(onFailed)] {
            Log::Warning("OpenURL: xdg-open could not show the page (" + how + ")" +
                         (detail.empty() ? "" : ": " + detail));
            if (onFailed) {
                onFailed();
            }
        });
    }).detach();
    return true;
}

std::string ReadMachineId() {
    std::ifstream in("/etc/machine-id");
    std::string id;
    std::getline(in, id);
    return id;
}
}  // namespace

std::string Application::persistentDataPath() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    if (s.dataPath.empty()) {
        s.dataPath = DefaultDataPath();
    }
    // The lock stays held while the directory is made, so no other caller gets the path before it
    // exists. After a failure the flag stays false and the next call tries again.
    if (!s.dataPathCreated) {
        std::error_code ec;
        std::filesystem::create_directories(s.dataPath, ec);
        if (ec) {
            throw std::runtime_error("Application: cannot create the data directory " + s.dataPath + ": " +
                                     ec.message());
        }
        s.dataPathCreated = true;
    }
    return s.dataPath;
}

void Application::SetPersistentDataPath(const std::string& path) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // Empty stays empty, which makes the next persistentDataPath work out the default again. Other
    // paths become absolute now, so a later change of the working directory does not move them.
    s.dataPath = path.empty() ? std::string() : std::filesystem::absolute(path).lexically_normal().string();
    s.dataPathCreated = false;
}

std::string Application::streamingAssetsPath() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    if (!s.streamingAssets.empty()) {
        return s.streamingAssets;
    }
    std::filesystem::path root =
        s.assetRoot.empty() ? std::filesystem::current_path() / "assets" : std::filesystem::path(s.assetRoot);
    return (root / "Assets" / "StreamingAssets").string();
}

void Application::SetAssetRoot(const std::string& assetRoot) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.assetRoot = std::filesystem::absolute(assetRoot).lexically_normal().string();
    // A path set outright is forgotten here, so SetStreamingAssetsPath has to come after
    // SetAssetRoot to take effect.
    s.streamingAssets.clear();
}

void Application::SetStreamingAssetsPath(const std::string& path) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.streamingAssets = std::filesystem::absolute(path).lexically_normal().string();
}

RuntimePlatform Application::platform() {
    return TheState().platform.load();
}
void Application::SetPlatform(RuntimePlatform platform) {
    TheState().platform.store(platform);
}

int Application::targetFrameRate() {
    return TheState().targetFrameRate.load();
}
void Application::SetTargetFrameRate(int fps) {
    // Zero and negative rates all become -1: 60 stays 60, 0 turns into -1.
    TheState().targetFrameRate.store(fps > 0 ? fps : -1);
}

bool Application::OpenURL(const std::string& url) {
    return OpenURL(url, nullptr);
}

bool Application::OpenURL(const std::string& url, std::function<void()> onFailed) {
    if (!IsWebUrl(url)) {
        Log::Error("OpenURL: refused a URL that is not an http(s) address: " + url.substr(0, 200));
        return false;
    }
    State& s = TheState();
    UrlOpenMode mode;
    {
        // The lock covers only the bookkeeping, so starting a process does not hold up other users
        // of State. The URL is recorded before the launch and stays in the list even when xdg-open
        // cannot start.
        std::lock_guard lock(s.mutex);
        s.openedUrls.push_back(url);
        mode = s.urlMode;
    }
    return mode == UrlOpenMode::Record || LaunchBrowser(url, std::move(onFailed));
}

void Application::SetUrlOpenMode(UrlOpenMode mode) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.urlMode = mode;
}

std::vector<std::string> Application::OpenedUrls() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.openedUrls;
}

void Application::ClearOpenedUrls() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.openedUrls.clear();
}

void Application::Quit(int exitCode) {
    State& s = TheState();
    // The code is stored before the flag, so a loop that sees the request also reads its exit
    // code. ClearQuitRequest lowers the flag first for the same reason.
    s.exitCode.store(exitCode);
    s.quitRequested.store(true);
}
bool Application::IsQuitRequested() {
    return TheState().quitRequested.load();
}
int Application::QuitExitCode() {
    return TheState().exitCode.load();
}
void Application::ClearQuitRequest() {
    State& s = TheState();
    s.quitRequested.store(false);
    s.exitCode.store(0);
}

Connection Application::OnQuitting(std::function<void()> handler) {
    return TheState().quitting.Connect(std::move(handler));
}
void Application::NotifyQuitting() {
    TheState().quitting.Emit();
}

std::string Application::deviceUniqueIdentifier() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // A separate flag marks the id as known because "" is a valid result: a missing machine-id
    // file is looked for once, and an empty id from the setter is kept.
    if (!s.deviceIdSet) {
        s.deviceId = ReadMachineId();
        s.deviceIdSet = true;
    }
    return s.deviceId;
}

void Application::SetDeviceUniqueIdentifier(const std::string& id) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.deviceId = id;
    s.deviceIdSet = true;
}

}  // namespace Engine
