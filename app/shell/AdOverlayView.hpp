#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "device/AdOverlay.hpp"
#include "engine/render/PixelRect.hpp"

namespace Engine {
struct RenderTarget;
struct WindowEvent;
}  // namespace Engine

namespace MovieQuiz {

// The device host's simulated ads on screen, drawn over the finished game frame. A
// full-screen ad covers the game with its title and a countdown; when the countdown is
// over a close button appears, and pressing it closes the ad through its AdControls
// (a tap on the advert is a click on it). Banners and the other panels sit at their
// rectangles and take the taps that land on them. While a full-screen ad is up the
// game gets no pointer input, as on a phone.
//
// The host calls the AdOverlay side on its threads; each call is handed to the main
// thread, where everything else runs. Make it with std::make_shared.
class AdOverlayView final : public DeviceHost::AdOverlay, public std::enable_shared_from_this<AdOverlayView> {
public:
    using NowFn = std::function<double()>;
    // `now`: seconds on the real clock (countdowns run in real time); by default the
    // engine's realtimeSinceStartup.
    explicit AdOverlayView(NowFn now = {});

    void BeginFullScreen(const DeviceHost::FullScreenAd& ad,
                         std::shared_ptr<DeviceHost::AdControls> controls) override;
    void EndFullScreen(DeviceHost::AdKind kind, const std::string& placement, const std::string& id) override;
    void ShowPanel(const DeviceHost::AdPanel& panel,
                   std::shared_ptr<DeviceHost::AdControls> controls) override;
    void HidePanel(DeviceHost::AdKind kind, const std::string& placement, const std::string& id) override;

    // Main thread. Draws what is on screen into the frame.
    void Draw(const Engine::RenderTarget& frame) const;
    // Main thread. What Draw would draw now, as text: two frames with the same state get
    // the same pixels from the overlay (a full-screen ad's countdown makes every frame
    // differ while it shows).
    std::string DrawnState() const;
    // Main thread. A pointer event in frame pixels; true when the overlay takes it, so
    // that the game does not see it.
    bool HandlePointer(const Engine::WindowEvent& event, int frameWidth, int frameHeight);

    // Main thread; for tests and tools.
    bool ShowsFullScreen() const { return m_fullScreen.has_value(); }
    // Seconds until the close button shows (0 once it does); 0 without a full-screen ad.
    double SecondsLeft() const;
    bool CloseButtonVisible() const { return ShowsFullScreen() && SecondsLeft() <= 0; }
    size_t PanelCount() const { return m_panels.size(); }
    // Main thread. Presses the full-screen ad's close button as a tap on it would, when
    // it shows; false otherwise. The scripted player closes ads with it.
    bool PressCloseButton();

private:
    struct FullScreen {
        DeviceHost::FullScreenAd ad;
        std::shared_ptr<DeviceHost::AdControls> controls;
        double shownAt = 0;
        bool closing = false;  // Close() was pressed; the host's end follows
    };
    struct Panel {
        DeviceHost::AdPanel panel;
        std::shared_ptr<DeviceHost::AdControls> controls;
    };
    enum class Part { None, CloseButton, Card, Backdrop, Panel };
    struct Hit {
        Part part = Part::None;
        std::string panelKey;
    };

    // Runs `change` on the main thread if the view still exists then.
    void OnMainThread(std::function<void(AdOverlayView&)> change);
    Hit HitTest(float x, float y, int frameWidth, int frameHeight) const;
    void Activate(const Hit& hit);
    void DrawFullScreen(const Engine::RenderTarget& frame) const;
    void DrawPanel(const Engine::RenderTarget& frame, const Panel& panel) const;

    NowFn m_now;
    std::optional<FullScreen> m_fullScreen;
    std::map<std::string, Panel> m_panels;  // by kind/placement/id
    std::optional<Hit> m_pressed;           // the press the overlay took, until its release
};

}  // namespace MovieQuiz
