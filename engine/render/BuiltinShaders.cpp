#include "engine/render/BuiltinShaders.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.hpp"
#include "engine/render/Sampler.hpp"

namespace Engine {

namespace {

uint8_t To8(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

bool IsZero(const float d[4]) {
    return d[0] == 0 && d[1] == 0 && d[2] == 0 && d[3] == 0;
}

Pixel Tint(Pixel p, const unsigned c[4]) {
    return {MulDiv255(p.r, c[0]), MulDiv255(p.g, c[1]), MulDiv255(p.b, c[2]), MulDiv255(p.a, c[3])};
}

// True when texel centres land on pixel centres along the run, so nearest sampling is
// exactly what bilinear would give (unscaled, axis-aligned, pixel-aligned drawing).
bool IsTexelAligned(const FragmentSpan& s, const Texture& t) {
    const float w = static_cast<float>(t.width());
    if (s.dv != 0 || std::abs(s.du * w - 1.0f) > 1e-4f) {
        return false;
    }
    const float fx = s.u * w - 0.5f;
    const float fy = (1.0f - s.v) * static_cast<float>(t.height()) - 0.5f;
    return std::abs(fx - std::round(fx)) < 0.02f && std::abs(fy - std::round(fy)) < 0.02f;
}

void BlitCopyFragment(const FragmentSpan& span, Pixel* out) {
    const Texture* tex = span.mainTexture;
    if (tex == nullptr) {
        std::fill(out, out + span.count, Pixel{});
        return;
    }
    for (int i = 0; i < span.count; ++i) {
        out[i] =
            Sample(*tex, span.u + span.du * static_cast<float>(i), span.v + span.dv * static_cast<float>(i));
    }
}

}  // namespace

void DefaultUIFragment(const FragmentSpan& span, Pixel* out) {
    const Color tint = span.material != nullptr ? span.material->color() : Color::White();
    const float m[4] = {tint.r, tint.g, tint.b, tint.a};
    const Texture* tex = span.mainTexture;
    const int n = span.count;
    if (IsZero(span.dcolor)) {
        const unsigned c[4] = {To8(span.color[0] * m[0]), To8(span.color[1] * m[1]),
                               To8(span.color[2] * m[2]), To8(span.color[3] * m[3])};
        const bool white = c[0] == 255 && c[1] == 255 && c[2] == 255 && c[3] == 255;
        if (tex == nullptr) {
            std::fill(out, out + n,
                      Pixel{static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]),
                            static_cast<uint8_t>(c[2]), static_cast<uint8_t>(c[3])});
            return;
        }
        if (tex->filterMode == FilterMode::Point || IsTexelAligned(span, *tex)) {
            // Stepping whole texels along a row: fetch directly.
            const float w = static_cast<float>(tex->width());
            const float h = static_cast<float>(tex->height());
            const int y =
                WrapTexel(static_cast<int>(std::floor((1.0f - span.v) * h)), tex->height(), tex->wrapMode);
            const Pixel* row = tex->Data() + static_cast<long>(y) * tex->width();
            if (span.dv == 0 && std::abs(span.du * w - 1.0f) <= 1e-4f) {
                const int x0 = static_cast<int>(std::floor(span.u * w));
                for (int i = 0; i < n; ++i) {
                    const Pixel p = row[WrapTexel(x0 + i, tex->width(), tex->wrapMode)];
                    out[i] = white ? p : Tint(p, c);
                }
                return;
            }
            for (int i = 0; i < n; ++i) {
                const Pixel p = SamplePoint(*tex, span.u + span.du * static_cast<float>(i),
                                            span.v + span.dv * static_cast<float>(i));
                out[i] = white ? p : Tint(p, c);
            }
            return;
        }
        for (int i = 0; i < n; ++i) {
            const Pixel p = SampleBilinear(*tex, span.u + span.du * static_cast<float>(i),
                                           span.v + span.dv * static_cast<float>(i));
            out[i] = white ? p : Tint(p, c);
        }
        return;
    }
    for (int i = 0; i < n; ++i) {
        const float fi = static_cast<float>(i);
        const unsigned c[4] = {To8((span.color[0] + span.dcolor[0] * fi) * m[0]),
                               To8((span.color[1] + span.dcolor[1] * fi) * m[1]),
                               To8((span.color[2] + span.dcolor[2] * fi) * m[2]),
                               To8((span.color[3] + span.dcolor[3] * fi) * m[3])};
        if (tex == nullptr) {
            out[i] = {static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2]),
                      static_cast<uint8_t>(c[3])};
        } else {
            out[i] = Tint(Sample(*tex, span.u + span.du * fi, span.v + span.dv * fi), c);
        }
    }
}

std::vector<Shader> BuiltinShaders() {
    std::vector<Shader> shaders;
    shaders.push_back({"UI/Default", {ShaderPass{DefaultUIFragment, BlendMode::Alpha}}});
    shaders.push_back({"Hidden/BlitCopy", {ShaderPass{BlitCopyFragment, BlendMode::Replace}}});
    return shaders;
}

}  // namespace Engine
