#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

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

// Two-by-two texels weighted in fixed point (weights sum to 2^16), colours by alpha so
// that transparent texels do not darken edges. Sums fit in 32 bits (2^16 * 255 * 255).
// Lerp of two opaque words by w/256, two channels per multiply (each stays below 2^16).
inline uint32_t LerpWords(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t iw = 256 - w;
    const uint32_t rb = (((a & 0x00FF00FFu) * iw + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    const uint32_t g = (((a >> 8) & 0xFFu) * iw + ((b >> 8) & 0xFFu) * w) >> 8;
    return rb | (g << 8);
}

inline Pixel BlendTexels(const Pixel (&p)[4], uint32_t wx, uint32_t wy) {
    if ((p[0].a & p[1].a & p[2].a & p[3].a) == 255) {
        const uint32_t top = LerpWords(std::bit_cast<uint32_t>(p[0]), std::bit_cast<uint32_t>(p[1]), wx);
        const uint32_t bottom = LerpWords(std::bit_cast<uint32_t>(p[2]), std::bit_cast<uint32_t>(p[3]), wx);
        return std::bit_cast<Pixel>(LerpWords(top, bottom, wy) | 0xFF000000u);
    }
    const uint32_t k[4] = {(256 - wx) * (256 - wy), wx * (256 - wy), (256 - wx) * wy, wx * wy};
    uint32_t a = 0, r = 0, g = 0, b = 0;
    for (int i = 0; i < 4; ++i) {
        const uint32_t ka = k[i] * p[i].a;
        a += ka;
        r += ka * p[i].r;
        g += ka * p[i].g;
        b += ka * p[i].b;
    }
    if (a == 0) {
        return {};
    }
    const float inv = 1.0f / static_cast<float>(a);
    return {static_cast<uint8_t>(static_cast<float>(r) * inv + 0.5f),
            static_cast<uint8_t>(static_cast<float>(g) * inv + 0.5f),
            static_cast<uint8_t>(static_cast<float>(b) * inv + 0.5f),
            static_cast<uint8_t>((a + 32768) >> 16)};
}

inline Pixel SampleBilinear(const Texture& t, float u, float v) {
    const float fx = u * static_cast<float>(t.width()) - 0.5f;
    const float fy = (1.0f - v) * static_cast<float>(t.height()) - 0.5f;
    const float flx = std::floor(fx);
    const float fly = std::floor(fy);
    const int ix = static_cast<int>(flx);
    const int iy = static_cast<int>(fly);
    const int x0 = WrapTexel(ix, t.width(), t.wrapMode);
    const int x1 = WrapTexel(ix + 1, t.width(), t.wrapMode);
    const int y0 = WrapTexel(iy, t.height(), t.wrapMode);
    const int y1 = WrapTexel(iy + 1, t.height(), t.wrapMode);
    const Pixel* d = t.Data();
    const long w = t.width();
    const Pixel p[4] = {d[y0 * w + x0], d[y0 * w + x1], d[y1 * w + x0], d[y1 * w + x1]};
    return BlendTexels(p, static_cast<uint32_t>((fx - flx) * 256.0f),
                       static_cast<uint32_t>((fy - fly) * 256.0f));
}

// `n` bilinear samples along a horizontal run (v fixed): the two rows and their weight
// are found once.
inline void SampleBilinearRow(const Texture& t, float u, float du, float v, int n, Pixel* out) {
    const float fy = (1.0f - v) * static_cast<float>(t.height()) - 0.5f;
    const float fly = std::floor(fy);
    const int iy = static_cast<int>(fly);
    const long w = t.width();
    const Pixel* row0 = t.Data() + WrapTexel(iy, t.height(), t.wrapMode) * w;
    const Pixel* row1 = t.Data() + WrapTexel(iy + 1, t.height(), t.wrapMode) * w;
    const auto wy = static_cast<uint32_t>((fy - fly) * 256.0f);
    const float tw = static_cast<float>(t.width());
    for (int i = 0; i < n; ++i) {
        const float fx = (u + du * static_cast<float>(i)) * tw - 0.5f;
        const float flx = std::floor(fx);
        const int ix = static_cast<int>(flx);
        const int x0 = WrapTexel(ix, t.width(), t.wrapMode);
        const int x1 = WrapTexel(ix + 1, t.width(), t.wrapMode);
        const Pixel p[4] = {row0[x0], row0[x1], row1[x0], row1[x1]};
        out[i] = BlendTexels(p, static_cast<uint32_t>((fx - flx) * 256.0f), wy);
    }
}

// The alpha channel alone of SampleBilinearRow, for masks whose colour is known (white):
// the same positions and weights, so every alpha equals the full sample's exactly.
inline void SampleBilinearAlphaRow(const Texture& t, float u, float du, float v, int n, uint8_t* out) {
    const float fy = (1.0f - v) * static_cast<float>(t.height()) - 0.5f;
    const float fly = std::floor(fy);
    const int iy = static_cast<int>(fly);
    const long w = t.width();
    const uint8_t* alphas = t.Alphas();
    const uint8_t* row0 = alphas + WrapTexel(iy, t.height(), t.wrapMode) * w;
    const uint8_t* row1 = alphas + WrapTexel(iy + 1, t.height(), t.wrapMode) * w;
    const auto wy = static_cast<uint32_t>((fy - fly) * 256.0f);
    const float tw = static_cast<float>(t.width());
    for (int i = 0; i < n; ++i) {
        const float fx = (u + du * static_cast<float>(i)) * tw - 0.5f;
        const float flx = std::floor(fx);
        const int ix = static_cast<int>(flx);
        const int x0 = WrapTexel(ix, t.width(), t.wrapMode);
        const int x1 = WrapTexel(ix + 1, t.width(), t.wrapMode);
        const auto wx = static_cast<uint32_t>((fx - flx) * 256.0f);
        const uint32_t a = (256 - wx) * (256 - wy) * row0[x0] + wx * (256 - wy) * row0[x1] +
                           (256 - wx) * wy * row1[x0] + wx * wy * row1[x1];
        out[i] = static_cast<uint8_t>((a + 32768) >> 16);
    }
}

inline Pixel Sample(const Texture& t, float u, float v) {
    return t.filterMode == FilterMode::Point ? SamplePoint(t, u, v) : SampleBilinear(t, u, v);
}

}  // namespace Engine
