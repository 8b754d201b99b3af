#pragma once

// Internal to engine/tween: the tweens that drive a value.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/tween/detail/TweenCore.hpp"

namespace Engine::detail {

using Channels = std::array<float, 4>;

// Interpolates up to four floats from the value read at start to `end`.
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<Channels()> getter, std::function<void(const Channels&)> setter, Channels end);

protected:
    void OnStart() override;
    void RenderLoop(int64_t loop, double local) override;
    void OnKilled() override;

private:
    std::function<Channels()> m_getter;
    std::function<void(const Channels&)> m_setter;
    Channels m_start{};
    Channels m_end;
};

// Shakes a vector around the value read at start and ends on it again.
class ShakeTween final : public TweenCore {
public:
    struct Settings {
        Vector3 strength;
        int vibrato = 10;          // shakes per second
        float randomness = 90.0f;  // degrees by which each shake's direction may vary
        bool fadeOut = true;
    };
    ShakeTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Settings settings);

protected:
    void OnStart() override;
    void RenderLoop(int64_t loop, double local) override;
    void OnKilled() override;

private:
    std::function<Vector3()> m_getter;
    std::function<void(Vector3)> m_setter;
    Settings m_settings;
    Vector3 m_origin;
    std::vector<Vector3> m_offsets;  // path points, first and last zero
};

// Types rich text: the visible text grows by characters, tags appear whole.
class TypeTextTween final : public TweenCore {
public:
    TypeTextTween(std::function<void(const std::string&)> setter, std::string text);

protected:
    void RenderLoop(int64_t loop, double local) override;
    void OnKilled() override;

private:
    std::function<void(const std::string&)> m_setter;
    std::string m_text;
    size_t m_length;
    size_t m_shown = static_cast<size_t>(-1);
};

}  // namespace Engine::detail
