#pragma once

#include <cmath>

#include "engine/render/Texture.hpp"

namespace Engine {

// Texture lookups for shaders. u grows to the right, v grows upwards (v = 0 is the
// bottom row of the texture); texel i covers [i / size, (i + 1) / size).

inline int WrapTexel(int i, int size, WrapMode mode) {
    if (mode == WrapMode::Repeat) {
        i %= size;
        return i < 0 ? i + size : i;
    }
    return i < 0 ? 0 : (i >= size ? size - 1 : i);
}

inline Pixel SamplePoint(const Texture& t, float u, float v) {
    const int x =
        WrapTexel(static_cast<int>(std::floor(u * static_cast<float>(t.width()))), t.width(), t.wrapMode);
    const int y = WrapTexel(static_cast<int>(std::floor((1.0f - v) * static_cast<float>(t.height()))),
                            t.height(), t.wrapMode);
    return t.Data()[static_cast<long>(y) * t.width() + x];
}

// Bilinear, weighting colours by alpha so that transparent texels do not darken edges.
inline Pixel SampleBilinear(const Texture& t, float u, float v) {
    const float fx = u * static_cast<float>(t.width()) - 0.5f;
    const float fy = (1.0f - v) * static_cast<float>(t.height()) - 0.5f;
    const float flx = std::floor(fx);
    const float fly = std::floor(fy);
    const float wx = fx - flx;
    const float wy = fy - fly;
    const int x0 = WrapTexel(static_cast<int>(flx), t.width(), t.wrapMode);
    const int x1 = WrapTexel(static_cast<int>(flx) + 1, t.width(), t.wrapMode);
    const int y0 = WrapTexel(static_cast<int>(fly), t.height(), t.wrapMode);
    const int y1 = WrapTexel(static_cast<int>(fly) + 1, t.height(), t.wrapMode);
    const Pixel* d = t.Data();
    const long w = t.width();
    const Pixel p[4] = {d[y0 * w + x0], d[y0 * w + x1], d[y1 * w + x0], d[y1 * w + x1]};
    const float k[4] = {(1 - wx) * (1 - wy), wx * (1 - wy), (1 - wx) * wy, wx * wy};
    float a = 0, r = 0, g = 0, b = 0;
    for (int i = 0; i < 4; ++i) {
        const float ka = k[i] * p[i].a;
        a += ka;
        r += ka * p[i].r;
        g += ka * p[i].g;
        b += ka * p[i].b;
    }
    if (a <= 0.0f) {
        return {};
    }
    const float inv = 1.0f / a;
    return {static_cast<uint8_t>(r * inv + 0.5f), static_cast<uint8_t>(g * inv + 0.5f),
            static_cast<uint8_t>(b * inv + 0.5f), static_cast<uint8_t>(a + 0.5f)};
}

inline Pixel Sample(const Texture& t, float u, float v) {
    return t.filterMode == FilterMode::Point ? SamplePoint(t, u, v) : SampleBilinear(t, u, v);
}

}  // namespace Engine
