#include "engine/tween/detail/ValueTweens.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/tween/TextTyping.hpp"

namespace Engine::detail {

namespace {
// The progress of a loop, turned for the backward half of a yoyo, then eased.
float Progress(const TweenCore& tween, int64_t loop, double local) {
    double t = tween.duration > 0.0 ? local / tween.duration : 1.0;
    if (tween.IsBackwardLoop(loop)) {
        t = 1.0 - t;
    }
    return static_cast<float>(tween.EaseAt(t));
}
}  // namespace

ValueTween::ValueTween(std::function<Channels()> getter, std::function<void(const Channels&)> setter,
                       Channels end)
    : m_getter(std::move(getter)), m_setter(std::move(setter)), m_end(end) {}

void ValueTween::OnStart() {
    m_start = m_getter();
}

void ValueTween::RenderLoop(int64_t loop, double local) {
    const float e = Progress(*this, loop, local);
    if (e == 1.0f) {
        m_setter(m_end);  // exactly the end, which a + (b - a) · 1 need not be in floats
        return;
    }
    Channels value;
    for (size_t i = 0; i < value.size(); ++i) {
        value[i] = m_start[i] + (m_end[i] - m_start[i]) * e;
    }
    m_setter(value);
}

void ValueTween::OnKilled() {
    m_getter = nullptr;
    m_setter = nullptr;
}

ShakeTween::ShakeTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                       Settings settings)
    : m_getter(std::move(getter)), m_setter(std::move(setter)), m_settings(settings) {}

void ShakeTween::OnStart() {
    m_origin = m_getter();
    // Shakes move in the XY plane (the UI plane); each turns about half a circle from
    // the one before, give or take `randomness` degrees.
    const int shakes = std::max(1, static_cast<int>(std::lround(m_settings.vibrato * duration)));
    const float randomness = std::clamp(m_settings.randomness, 0.0f, 180.0f);
    float angle = RandomRange(0.0f, 360.0f);
    m_offsets.assign(1, Vector3::Zero());
    for (int i = 0; i < shakes; ++i) {
        const float fade =
            m_settings.fadeOut ? static_cast<float>(shakes - i) / static_cast<float>(shakes) : 1.0f;
        const float radians = angle * std::numbers::pi_v<float> / 180.0f;
        m_offsets.emplace_back(std::cos(radians) * m_settings.strength.x * fade,
                               std::sin(radians) * m_settings.strength.y * fade, 0.0f);
        angle += 180.0f + RandomRange(-randomness, randomness);
    }
    m_offsets.push_back(Vector3::Zero());
}

void ShakeTween::RenderLoop(int64_t loop, double local) {
    const float e = Progress(*this, loop, local);
    if (e <= 0.0f || e >= 1.0f) {
        m_setter(m_origin);  // a shake starts and ends exactly at rest
        return;
    }
    const float scaled = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(m_offsets.size() - 1);
    const size_t segment = std::min(static_cast<size_t>(scaled), m_offsets.size() - 2);
    const float within = scaled - static_cast<float>(segment);
    m_setter(m_origin + Lerp(m_offsets[segment], m_offsets[segment + 1], within));
}

void ShakeTween::OnKilled() {
    m_getter = nullptr;
    m_setter = nullptr;
}

TypeTextTween::TypeTextTween(std::function<void(const std::string&)> setter, std::string text)
    : m_setter(std::move(setter)), m_text(std::move(text)), m_length(CountVisibleCharacters(m_text)) {}

void TypeTextTween::RenderLoop(int64_t loop, double local) {
    const float e = std::clamp(Progress(*this, loop, local), 0.0f, 1.0f);
    const auto shown =
        std::min(m_length, static_cast<size_t>(std::floor(e * static_cast<float>(m_length) + 1e-4f)));
    if (shown == m_shown) {
        return;  // the text only changes when a character appears
    }
    m_shown = shown;
    m_setter(TypedPrefix(m_text, shown));
}

void TypeTextTween::OnKilled() {
    m_setter = nullptr;
}

}  // namespace Engine::detail
