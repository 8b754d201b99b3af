/*
 * Two span shaders written in software and the function that registers them. Each gets a row of
 * pixels as start values plus a step per pixel, so the value at pixel i is start + step * i. The
 * first computes its pixels from scratch, while the second lets the default UI shader draw and
 * then edits the result.
 */
#include "game/OrlinFramework/UI/WidgetShaders.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/BuiltinShaders.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Sampler.hpp"
#include "engine/render/ShaderRegistry.hpp"

namespace OrlinFramework::UI {

namespace {

constexpr float kDefaultShineWidth = 0.18f;

// Adding 0.5 before the cast rounds to nearest, as 0.5 gives 128; clamping first keeps the result
// within 0 to 255.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void ShineFragment(const Engine::FragmentSpan& span, Engine::Pixel* out) {
    static const int aniTimeId = Engine::Material::PropertyToID("_AniTime");
    static const int widthId = Engine::Material::PropertyToID("_ShineWidth");
    const Engine::Material* m = span.material;
    const float aniTime = m != nullptr ? m->GetFloat(aniTimeId) : 0.0f;
    // The lower bound keeps the division by width below finite when a material sets zero or a
    // negative width.
    const float width =
        m != nullptr && m->HasProperty(widthId) ? std::max(1e-4f, m->GetFloat(widthId)) : kDefaultShineWidth;
    const Engine::Color tint = m != nullptr ? m->color() : Engine::Color::White();
    // Starts and ends one half width outside the graphic: with 0.18 the centre runs from -0.18 to
    // 1.18, so the band is fully hidden at both ends.
    const float center = -width + aniTime * (1.0f + 2.0f * width);
    // About one and a half pixels of soft edge for the circle.
    const float edge = std::max(1e-4f, 1.5f * std::max(std::abs(span.du), std::abs(span.dv)));
    for (int i = 0; i < span.count; ++i) {
        const float fi = static_cast<float>(i);
        const float u = span.u + span.du * fi;
        const float v = span.v + span.dv * fi;
        // 1 on the centre line, 0 at one half width away and negative beyond.
        const float across = 1.0f - std::abs((u + v) * 0.5f - center) / width;
        // Smoothstep softens the sides of the band: 0.5 stays 0.5, while 0.25 drops to about 0.16.
        const float band = across <= 0 ? 0.0f : across * across * (3.0f - 2.0f * across);
        float mask = 0;
        if (span.mainTexture != nullptr) {
            mask = static_cast<float>(Engine::Sample(*span.mainTexture, u, v).a) / 255.0f;
        } else {
            const float r = std::hypot(u - 0.5f, v - 0.5f);
            // A pixel exactly on the radius gets 0.5; half an edge further in it reaches 1, half
            // an edge further out 0.
            mask = std::clamp((0.5f - r) / edge + 0.5f, 0.0f, 1.0f);
        }
        float c[4];
        for (int k = 0; k < 4; ++k) {
            c[k] = span.color[k] + span.dcolor[k] * fi;
        }
        // Band and mask scale alpha alone, so the light fades out without darkening its colour.
        out[i] = {ToByte(c[0] * tint.r), ToByte(c[1] * tint.g), ToByte(c[2] * tint.b),
                  ToByte(c[3] * tint.a * band * mask)};
    }
}

void ClipFragment(const Engine::FragmentSpan& span, Engine::Pixel* out) {
    static const int clipId = Engine::Material::PropertyToID("_UIClipRect");
    // Has to run before the clip test, which only clears alpha in pixels already written.
    Engine::DefaultUIFragment(span, out);
    const Engine::Material* m = span.material;
    if (m == nullptr || !m->HasProperty(clipId)) {
        return;
    }
    const Engine::ShaderVector clip = m->GetVector(clipId);
    for (int i = 0; i < span.count; ++i) {
        const float fi = static_cast<float>(i);
        const float x = span.worldX + span.dWorldX * fi;
        const float y = span.worldY + span.dWorldY * fi;
        // Left and bottom edges are inside, right and top edges outside: with x 0 and width 100, 0
        // is kept and 100 is cut.
        if (x < clip.x || x >= clip.x + clip.z || y < clip.y || y >= clip.y + clip.w) {
            out[i].a = 0;
        }
    }
}

}  // namespace

void RegisterWidgetShaders() {
    Engine::ShaderRegistry::Register(kShineShader, ShineFragment, Engine::BlendMode::Alpha);
    Engine::ShaderRegistry::Register(kClipShader, ClipFragment, Engine::BlendMode::Alpha);
}

}  // namespace OrlinFramework::UI
