#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"

namespace Engine {

enum class RuntimePlatform : int { Android, IPhonePlayer, LinuxPlayer };

// How OpenURL reaches the browser: Launch runs xdg-open (the window app), Record
// only keeps the URL (tests and headless runs; the default).
enum class UrlOpenMode { Record, Launch };

// The app as the game sees it. Thread-safe.
class Application {
public:
    // The persistent data directory: set by the app (from --data-dir), else
    // $XDG_DATA_HOME/movie-quiz, else ~/.local/share/movie-quiz. Created on first use;
    // throws std::runtime_error naming the directory when it cannot be created.
    // Setting "" returns to the default.
    static std::string persistentDataPath();
    static void SetPersistentDataPath(const std::string& path);

    // <asset root>/Assets/StreamingAssets. The asset root is the project's assets
    // folder (default: ./assets of the working directory); the path can also be set
    // outright.
    static std::string streamingAssetsPath();
    static void SetAssetRoot(const std::string& assetRoot);
    static void SetStreamingAssetsPath(const std::string& path);

    // The build is an Android build: the device host plays its Java side. Tests may
    // switch it to see the other platforms' defaults.
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);

    // Frames per second the app loop aims at; -1 (the default) leaves it to the loop.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Opens an http(s) URL in the system browser. The URL goes to xdg-open as one
    // argument (no shell). Anything else (another scheme, control characters) is
    // refused with an error in the log. Returns whether the URL was accepted; every
    // accepted URL is also kept for OpenedUrls. The opener's own output never reaches
    // the terminal: a failed opener leaves one line in the log instead.
    static bool OpenURL(const std::string& url);
    // The same, and when the opener starts but then reports that it could not show the
    // page (no browser on the machine), onFailed runs later on the main thread.
    // A URL refused or an opener that cannot start returns false and does not call it.
    static bool OpenURL(const std::string& url, std::function<void()> onFailed);
    static void SetUrlOpenMode(UrlOpenMode mode);
    static std::vector<std::string> OpenedUrls();
    static void ClearOpenedUrls();

    // Asks the app loop to end (the loop reads IsQuitRequested each frame).
    static void Quit(int exitCode = 0);
    static bool IsQuitRequested();
    static int QuitExitCode();
    static void ClearQuitRequest();
    // Called by the app loop once as it ends; subscribers close files and threads.
    // Main thread only, like Event.
    static Connection OnQuitting(std::function<void()> handler);
    static void NotifyQuitting();

    // The device's unique identifier, as the Java side reports it (the device host
    // sets it); until then the machine id of /etc/machine-id, or "".
    static std::string deviceUniqueIdentifier();
    static void SetDeviceUniqueIdentifier(const std::string& id);
};

}  // namespace Engine
