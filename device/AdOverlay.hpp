#pragma once

#include <memory>
#include <string>

#include "device/AdTypes.hpp"

namespace DeviceHost {

// A full-screen ad as an overlay shows it: a title and a countdown, then a close
// button.
struct FullScreenAd {
    AdKind kind = AdKind::RewardedVideo;
    std::string placement;
    std::string id;
    std::string title;
    double countdownSeconds = 0;  // real seconds until the close button may appear
};

// A banner, native, floating or button ad in its rectangle.
struct AdPanel {
    AdKind kind = AdKind::Banner;
    std::string placement;
    std::string id;
    AdRect rect;
    std::string title;
};

// What the player can do to an ad on screen. Safe from any thread; after the ad has
// gone (or the host was uninstalled) both return false.
class AdControls {
public:
    virtual ~AdControls() = default;
    virtual bool Click() = 0;
    virtual bool Close() = 0;
};

// The hook through which a window shows the simulated ads. Without an overlay the
// host runs headless: a full-screen ad closes by itself after its duration and its
// close delay. With one, the ad stays until the overlay calls Close(), as a player
// would press the close button after the countdown.
//
// Called on the host's threads: an implementation hands the drawing to the main
// thread (Engine::MainThread::Post). The movie-quiz window draws one over the game
// (app/shell/AdOverlayView: title, countdown, close button after the countdown, panels at
// their rectangles).
class AdOverlay {
public:
    virtual ~AdOverlay() = default;
    virtual void BeginFullScreen(const FullScreenAd& ad, std::shared_ptr<AdControls> controls) = 0;
    virtual void EndFullScreen(AdKind kind, const std::string& placement, const std::string& id) = 0;
    virtual void ShowPanel(const AdPanel& panel, std::shared_ptr<AdControls> controls) = 0;
    virtual void HidePanel(AdKind kind, const std::string& placement, const std::string& id) = 0;
};

}  // namespace DeviceHost
