#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/render/Pixel.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine::Graphics {

// Pixel arithmetic shared by the rasteriser and the shaders that draw straight into
// the target. Pixels are handled as 32-bit words: bytes r, g, b, a from the lowest.

inline uint32_t Load(const Pixel& p) {
    return std::bit_cast<uint32_t>(p);
}
inline void Store(Pixel& p, uint32_t v) {
    p = std::bit_cast<Pixel>(v);
}

// src over an opaque dst by alpha `a`, two channels per multiply (r and b, then g);
// rounds like MulDiv255. Bytes are r, g, b, a from the lowest.
[[gnu::always_inline]] inline uint32_t OverOpaque(uint32_t s, uint32_t d, unsigned a) {
    const unsigned ia = 255 - a;
    uint32_t rb = (s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * ia + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t g = ((s >> 8) & 0xFFu) * a + ((d >> 8) & 0xFFu) * ia + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 0xFFu;
    return rb | (g << 8) | 0xFF000000u;
}

// src over dst by src alpha `sa` (straight alpha on both sides).
inline void Over(Pixel& d, Pixel s, unsigned sa) {
    if (sa == 0) {
        return;
    }
    const uint32_t sv = Load(s);
    if (sa == 255) {
        Store(d, sv | 0xFF000000u);
        return;
    }
    const uint32_t dv = Load(d);
    if ((dv >> 24) == 255) {
        Store(d, OverOpaque(sv, dv, sa));
        return;
    }
    const unsigned keep = MulDiv255(d.a, 255 - sa);  // dst alpha showing through
    const unsigned outA = sa + keep;
    d.r = static_cast<uint8_t>((s.r * sa + d.r * keep + outA / 2) / outA);
    d.g = static_cast<uint8_t>((s.g * sa + d.g * keep + outA / 2) / outA);
    d.b = static_cast<uint8_t>((s.b * sa + d.b * keep + outA / 2) / outA);
    d.a = static_cast<uint8_t>(outA);
}

// `s` at alpha `a` (neither 0 nor 255) over `d`: the opaque case in two multiplies.
// Forced inline: it sits in the innermost loops of the shaders that draw directly.
[[gnu::always_inline]] inline void BlendPartial(Pixel& d, uint32_t s, unsigned a) {
    const uint32_t dv = Load(d);
    if ((dv >> 24) == 255) {
        Store(d, OverOpaque(s, dv, a));
    } else {
        Over(d, std::bit_cast<Pixel>(s), a);
    }
}

// Four pixels' alpha bytes at once, for the runs of fully transparent or fully opaque
// texels that masks and pictures are mostly made of.
struct Quad {
    uint64_t lo, hi;
    static constexpr uint64_t kAlphas = 0xFF000000FF000000ull;
    explicit Quad(const Pixel* p) {
        std::memcpy(&lo, static_cast<const void*>(p), sizeof lo);
        std::memcpy(&hi, static_cast<const void*>(p + 2), sizeof hi);
    }
    bool Transparent() const { return ((lo | hi) & kAlphas) == 0; }
    bool Opaque() const { return (lo & hi & kAlphas) == kAlphas; }
    void StoreTo(Pixel* p) const {
        std::memcpy(static_cast<void*>(p), &lo, sizeof lo);
        std::memcpy(static_cast<void*>(p + 2), &hi, sizeof hi);
    }
};

// Four pixels `s` at their own alphas `a` (0 and 255 included) over four opaque pixels
// `d`: OverOpaque on each, four at once. Every channel sum fits a 16-bit lane, so the
// rounding is OverOpaque's exactly.
inline void OverOpaque4(Pixel* d, const uint32_t (&s)[4], const unsigned (&a)[4]) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    const auto alphas = [](unsigned a0, unsigned a1) {
        const auto l0 = static_cast<short>(a0), l1 = static_cast<short>(a1);
        return _mm_set_epi16(l1, l1, l1, l1, l0, l0, l0, l0);
    };
    const __m128i all = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128);
    const auto blend = [&](__m128i sv, __m128i dv, __m128i av) {
        __m128i x = _mm_add_epi16(_mm_mullo_epi16(sv, av), _mm_mullo_epi16(dv, _mm_sub_epi16(all, av)));
        x = _mm_add_epi16(x, half);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    const __m128i lo = blend(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero), alphas(a[0], a[1]));
    const __m128i hi = blend(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero), alphas(a[2], a[3]));
    const __m128i out = _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(static_cast<int>(0xFF000000u)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), out);
#else
    for (int k = 0; k < 4; ++k) {
        Store(d[k], OverOpaque(s[k], Load(d[k]), a[k]));
    }
#endif
}

// Fills `n` pixels with one value, two pixels per store.
inline void FillPixels(Pixel* dst, int n, Pixel p) {
    const uint64_t one = Load(p);
    const uint64_t two = one | (one << 32);
    int i = 0;
    for (; i + 2 <= n; i += 2) {
        std::memcpy(static_cast<void*>(dst + i), &two, sizeof two);
    }
    if (i < n) {
        dst[i] = p;
    }
}

}  // namespace Engine::Graphics
