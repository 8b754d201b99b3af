/*
 * Replays the command line's taps, drags and screenshots against the running game. Each list is
 * sorted by time once and then walked by an index that only moves forward, so an entry is done
 * once, in the first frame at or after its time. BeforeFrame feeds the input and AfterFrame saves
 * the drawn picture, so a screenshot shows the effect of input due in the same frame.
 */
#include "app/shell/Automation.hpp"

#include <algorithm>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Input.hpp"

namespace MovieQuiz {
namespace {

// A stream drops trailing zeros: 1.5 stays "1.5", where std::to_string would give "1.500000".
std::string SecondsText(double seconds) {
    std::ostringstream out;
    out << seconds;
    return out.str();
}

// A tap that finds no target is logged and dropped; it is not retried and does not mark the run as
// failed.
void Tap(const TimedTap& tap) {
    const std::string what = "--tap-at " + SecondsText(tap.seconds) + ":" + tap.path;
    Engine::SceneObject* object = Engine::SceneObject::FindByName(tap.path);
    if (object == nullptr) {
        Engine::Log::Error(what + ": there is no active object at that path");
        return;
    }
    if (object->rectTransform() == nullptr || !Engine::Input::TapCenterOf(object->rectTransform())) {
        Engine::Log::Error(what + ": the object is not on a canvas");
        return;
    }
    Engine::Log::Info("tapped " + tap.path);
}

// A point of the 720 x 1280 reference frame (from the top-left) on the screen (pixels
// from the bottom-left, as the input takes them). The frame sits on the screen as the
// canvases lay the design out: scaled by the smaller of the two ratios and centred, so
// that on a taller or wider screen a point still lands on what it showed at 720 x 1280.
Engine::Vector2 OnScreen(float x, float y) {
    const float w = static_cast<float>(Engine::Screen::width());
    const float h = static_cast<float>(Engine::Screen::height());
    // On a 1080 x 2400 screen the ratios are 1.5 and 1.875, so scale is 1.5, left 0 and bottom
    // 240. The point (360, 0) at the top of the frame then lands on (540, 2160).
    const float scale = std::min(w / 720.0f, h / 1280.0f);
    const float left = (w - 720.0f * scale) * 0.5f;
    const float bottom = (h - 1280.0f * scale) * 0.5f;
    return {left + x * scale, bottom + (1280.0f - y) * scale};
}

}  // namespace

Automation::Automation(std::vector<TimedTap> taps, std::vector<TimedScreenshot> screenshots,
                       std::vector<TimedDrag> drags)
    : m_taps(std::move(taps)), m_screenshots(std::move(screenshots)), m_drags(std::move(drags)) {
    // The sort must be stable, so that entries with equal times keep their command-line order.
    std::stable_sort(m_drags.begin(), m_drags.end(),
                     [](const TimedDrag& a, const TimedDrag& b) { return a.seconds < b.seconds; });
    std::stable_sort(m_taps.begin(), m_taps.end(),
                     [](const TimedTap& a, const TimedTap& b) { return a.seconds < b.seconds; });
    std::stable_sort(
        m_screenshots.begin(), m_screenshots.end(),
        [](const TimedScreenshot& a, const TimedScreenshot& b) { return a.seconds < b.seconds; });
}

void Automation::StepDrags(double now) {
    while (m_nextDrag < m_drags.size() && m_drags[m_nextDrag].seconds <= now) {
        const TimedDrag& drag = m_drags[m_nextDrag++];
        Engine::Input::SimulatePointerDown(OnScreen(drag.fromX, drag.fromY));
        Engine::Log::Info("drag from " + SecondsText(drag.fromX) + "," + SecondsText(drag.fromY));
        // The drag is timed from this frame, not from its planned second, so a late frame does not
        // shorten it.
        m_running.push_back({drag, now});
    }
    for (auto it = m_running.begin(); it != m_running.end();) {
        const TimedDrag& d = it->drag;
        // Capped at 1 so that a late frame ends exactly on the target and not beyond it. A drag
        // started just above has t = 0 and first moves to its own start.
        const double t = std::min(1.0, (now - it->started) / TimedDrag::kDragSeconds);
        const auto along = [t](float a, float b) { return static_cast<float>(a + (b - a) * t); };
        const Engine::Vector2 at = OnScreen(along(d.fromX, d.toX), along(d.fromY, d.toY));
        Engine::Input::SimulatePointerMove(at);
        if (t >= 1.0) {
            Engine::Input::SimulatePointerUp(at);
            Engine::Log::Info("drag to " + SecondsText(d.toX) + "," + SecondsText(d.toY));
            it = m_running.erase(it);
        } else {
            ++it;
        }
    }
}

void Automation::BeforeFrame(double now) {
    StepDrags(now);
    while (m_nextTap < m_taps.size() && m_taps[m_nextTap].seconds <= now) {
        Tap(m_taps[m_nextTap++]);
    }
}

void Automation::AfterFrame(double now, const Engine::Renderer& renderer) {
    // Entries added by ScreenshotThisFrame sit at the index with time 0, so they are always due
    // here.
    while (m_nextScreenshot < m_screenshots.size() && m_screenshots[m_nextScreenshot].seconds <= now) {
        const TimedScreenshot& shot = m_screenshots[m_nextScreenshot++];
        try {
            renderer.Screenshot(shot.file.string());
            Engine::Log::Info("screenshot saved: " + shot.file.string());
        } catch (const std::exception& e) {
            Engine::Log::Error("--screenshot-at " + SecondsText(shot.seconds) + ":" + shot.file.string() +
                               ": " + e.what());
            // The index has already moved on, so a failed shot is not tried again and the later
            // ones are still taken.
            m_failed = true;
        }
    }
}

}  // namespace MovieQuiz
