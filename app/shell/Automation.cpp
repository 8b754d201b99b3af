#include "app/shell/Automation.hpp"

#include <algorithm>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Input.hpp"

namespace MovieQuiz {
namespace {

std::string SecondsText(double seconds) {
    std::ostringstream out;
    out << seconds;
    return out.str();
}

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

}  // namespace

Automation::Automation(std::vector<TimedTap> taps, std::vector<TimedScreenshot> screenshots)
    : m_taps(std::move(taps)), m_screenshots(std::move(screenshots)) {
    std::stable_sort(m_taps.begin(), m_taps.end(),
                     [](const TimedTap& a, const TimedTap& b) { return a.seconds < b.seconds; });
    std::stable_sort(
        m_screenshots.begin(), m_screenshots.end(),
        [](const TimedScreenshot& a, const TimedScreenshot& b) { return a.seconds < b.seconds; });
}

void Automation::BeforeFrame(double now) {
    while (m_nextTap < m_taps.size() && m_taps[m_nextTap].seconds <= now) {
        Tap(m_taps[m_nextTap++]);
    }
}

void Automation::AfterFrame(double now, const Engine::Renderer& renderer) {
    while (m_nextScreenshot < m_screenshots.size() && m_screenshots[m_nextScreenshot].seconds <= now) {
        const TimedScreenshot& shot = m_screenshots[m_nextScreenshot++];
        try {
            renderer.Screenshot(shot.file.string());
            Engine::Log::Info("screenshot saved: " + shot.file.string());
        } catch (const std::exception& e) {
            Engine::Log::Error("--screenshot-at " + SecondsText(shot.seconds) + ":" + shot.file.string() +
                               ": " + e.what());
            m_failed = true;
        }
    }
}

}  // namespace MovieQuiz
