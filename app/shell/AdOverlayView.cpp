/*
 * Keeps the ads that are showing and turns pointer events into clicks and closes on their
 * AdControls. The calls that begin, end, show or hide an ad post their change to the main thread.
 * Nothing here locks, so drawing and pointer handling belong on that thread too. A press is
 * remembered in m_pressed and acted on at release, and a full-screen ad takes precedence over the
 * panels throughout.
 */
#include "app/shell/AdOverlayView.hpp"

#include <algorithm>

#include "app/shell/AdOverlayLayout.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Renderer.hpp"

namespace MovieQuiz {
namespace {

// ShowPanel and HidePanel must build the same key to mean the same panel. The key also orders the
// map, and with it which panel lies on top.
std::string KeyOf(DeviceHost::AdKind kind, const std::string& placement, const std::string& id) {
    return std::string(DeviceHost::AdKindName(kind)) + "/" + placement + "/" + id;
}

// The right and bottom edges are outside, so adjoining rectangles never share a point and an empty
// one contains none.
bool Inside(const Engine::PixelRect& rect, float x, float y) {
    return x >= static_cast<float>(rect.x) && y >= static_cast<float>(rect.y) &&
           x < static_cast<float>(rect.xMax()) && y < static_cast<float>(rect.yMax());
}

}  // namespace

// An empty function selects the engine's real time; passing one lets the caller control the
// countdown.
AdOverlayView::AdOverlayView(NowFn now)
    : m_now(now ? std::move(now) : NowFn([] { return Engine::Time::realtimeSinceStartup(); })) {}

void AdOverlayView::OnMainThread(std::function<void(AdOverlayView&)> change) {
    // Holds only a weak reference: a change still queued when the view is destroyed is dropped.
    // The view must be owned by a shared_ptr, or every change is lost this way.
    Engine::MainThread::Post([weak = weak_from_this(), change = std::move(change)] {
        if (auto self = weak.lock()) {
            change(*self);
        }
    });
}

void AdOverlayView::BeginFullScreen(const DeviceHost::FullScreenAd& ad,
                                    std::shared_ptr<DeviceHost::AdControls> controls) {
    OnMainThread([ad, controls = std::move(controls)](AdOverlayView& self) {
        // The clock is read when the change runs, so time spent in the queue does not shorten the
        // countdown. An ad already showing is replaced.
        self.m_fullScreen = FullScreen{ad, controls, self.m_now(), false};
        self.m_pressed.reset();  // a press on a panel now under the ad clicks nothing
    });
}

void AdOverlayView::EndFullScreen(DeviceHost::AdKind kind, const std::string& placement,
                                  const std::string& id) {
    OnMainThread([kind, placement, id](AdOverlayView& self) {
        // A late end for an ad that has since been replaced must not remove its successor.
        if (self.m_fullScreen && self.m_fullScreen->ad.kind == kind &&
            self.m_fullScreen->ad.placement == placement && self.m_fullScreen->ad.id == id) {
            self.m_fullScreen.reset();
            self.m_pressed.reset();
        }
    });
}

void AdOverlayView::ShowPanel(const DeviceHost::AdPanel& panel,
                              std::shared_ptr<DeviceHost::AdControls> controls) {
    OnMainThread([panel, controls = std::move(controls)](AdOverlayView& self) {
        // Showing the same key again replaces both the panel and its controls.
        self.m_panels[KeyOf(panel.kind, panel.placement, panel.id)] = Panel{panel, controls};
    });
}

void AdOverlayView::HidePanel(DeviceHost::AdKind kind, const std::string& placement, const std::string& id) {
    OnMainThread([key = KeyOf(kind, placement, id)](AdOverlayView& self) { self.m_panels.erase(key); });
}

double AdOverlayView::SecondsLeft() const {
    if (!m_fullScreen) {
        return 0;
    }
    // An ad of 5 seconds shown at 100.0 has 2.5 left at 102.5, and 0 from 105.0 on.
    return std::max(0.0, m_fullScreen->ad.countdownSeconds - (m_now() - m_fullScreen->shownAt));
}

// While a full-screen ad shows, a point outside its parts is Backdrop, not None, so no press gets
// through to the panels or the game.
AdOverlayView::Hit AdOverlayView::HitTest(float x, float y, int frameWidth, int frameHeight) const {
    if (m_fullScreen) {
        const FullScreenAdLayout layout = FullScreenAdLayout::For(frameWidth, frameHeight);
        // Before the button is visible, a press at its place counts as card or backdrop.
        if (CloseButtonVisible() && Inside(layout.closeButton, x, y)) {
            return {Part::CloseButton, {}};
        }
        return {Inside(layout.card, x, y) ? Part::Card : Part::Backdrop, {}};
    }
    // The panel drawn last is on top.
    for (auto it = m_panels.rbegin(); it != m_panels.rend(); ++it) {
        if (Inside(PanelRect(it->second.panel.rect), x, y)) {
            return {Part::Panel, it->first};
        }
    }
    return {};
}

// Closes without a pointer, by the same path as a tap. True means the button was there, even if
// the controls refused to close.
bool AdOverlayView::PressCloseButton() {
    if (!CloseButtonVisible()) {
        return false;
    }
    Activate(Hit{Part::CloseButton, {}});
    return true;
}

// The close button and card cases read m_fullScreen without a test, so such a hit must come from
// the current state.
void AdOverlayView::Activate(const Hit& hit) {
    switch (hit.part) {
        case Part::CloseButton:
            // An accepted close is not sent twice, while a refused one can be tried again. The ad
            // itself stays until EndFullScreen removes it.
            if (!m_fullScreen->closing && m_fullScreen->controls && m_fullScreen->controls->Close()) {
                m_fullScreen->closing = true;
            }
            break;
        case Part::Card:
            if (m_fullScreen->controls) {
                m_fullScreen->controls->Click();
            }
            break;
        case Part::Panel:
            if (auto it = m_panels.find(hit.panelKey); it != m_panels.end() && it->second.controls) {
                it->second.controls->Click();
            }
            break;
        case Part::Backdrop:
        case Part::None:
            break;
    }
}

// Returns true when the overlay has taken the event and the game should not see it.
bool AdOverlayView::HandlePointer(const Engine::WindowEvent& event, int frameWidth, int frameHeight) {
    using Kind = Engine::WindowEvent::Kind;
    if (event.button != 0 && event.kind != Kind::PointerMove) {
        return ShowsFullScreen();  // only the primary button taps; the others stay off the game too
    }
    const Hit hit = HitTest(event.x, event.y, frameWidth, frameHeight);
    switch (event.kind) {
        case Kind::PointerDown:
            if (hit.part == Part::None) {
                return false;
            }
            m_pressed = hit;
            return true;
        case Kind::PointerUp: {
            if (!m_pressed) {
                // The press went to the game, so does its release: the game must not be
                // left with a pointer held down.
                return false;
            }
            const Hit pressed = *m_pressed;
            m_pressed.reset();
            // Acts only if the release meets the same part, and the same panel, as the press.
            // Sliding off cancels the tap, but the release is still taken, because its press was.
            if (pressed.part == hit.part && pressed.panelKey == hit.panelKey) {
                Activate(hit);
            }
            return true;
        }
        case Kind::PointerMove:
            // Moves are also taken while a press on a panel is held, so the game sees no drag
            // without a press.
            return ShowsFullScreen() || m_pressed.has_value();
        default:
            return false;
    }
}

}  // namespace MovieQuiz
