#include "engine/render/SpotlightShaders.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/render/Blend.hpp"
#include "engine/render/Material.hpp"

namespace Engine {

namespace {

struct Hole {
    float cx = 0;
    float cy = 0;
    float halfWidth = 0;  // rectangle
    float halfHeight = 0;
    float radius = 0;  // circle
};

uint8_t To8(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// How much of a pixel of size `px` centred at `d` inside an edge (d > 0 inside) is inside.
inline float Inside(float d, float px) {
    return std::clamp(d / px + 0.5f, 0.0f, 1.0f);
}

struct RectShape {
    static Hole Read(const Material* m) {
        static const int center = Material::PropertyToID("_Center");
        static const int sliderX = Material::PropertyToID("_SliderX");
        static const int sliderY = Material::PropertyToID("_SliderY");
        Hole h;
        if (m != nullptr) {
            const ShaderVector c = m->GetVector(center);
            h.cx = c.x;
            h.cy = c.y;
            h.halfWidth = std::max(0.0f, m->GetFloat(sliderX));
            h.halfHeight = std::max(0.0f, m->GetFloat(sliderY));
        }
        return h;
    }
    // The share of the pixel at (x, y) that lies in the hole.
    static float Share(const Hole& h, float x, float y, float px) {
        return Inside(h.halfWidth - std::abs(x - h.cx), px) * Inside(h.halfHeight - std::abs(y - h.cy), px);
    }
    // Half the width of the row's stretch of pixels that touch the hole; < 0: none.
    static float RowReach(const Hole& h, float y, float px) {
        return std::abs(y - h.cy) < h.halfHeight + px * 0.5f ? h.halfWidth + px * 0.5f : -1.0f;
    }
    // Half the width of the row's stretch of pixels wholly inside the hole; < 0: none.
    static float RowInner(const Hole& h, float y, float px) {
        return std::abs(y - h.cy) <= h.halfHeight - px * 0.5f ? h.halfWidth - px * 0.5f : -1.0f;
    }
};

struct CircleShape {
    static Hole Read(const Material* m) {
        static const int center = Material::PropertyToID("_Center");
        static const int slider = Material::PropertyToID("_Slider");
        Hole h;
        if (m != nullptr) {
            const ShaderVector c = m->GetVector(center);
            h.cx = c.x;
            h.cy = c.y;
            h.radius = std::max(0.0f, m->GetFloat(slider));
        }
        return h;
    }
    static float Share(const Hole& h, float x, float y, float px) {
        return Inside(h.radius - std::hypot(x - h.cx, y - h.cy), px);
    }
    static float RowReach(const Hole& h, float y, float px) {
        const float reach = h.radius + px * 0.5f;
        const float dy = y - h.cy;
        return std::abs(dy) < reach ? std::sqrt(reach * reach - dy * dy) : -1.0f;
    }
    static float RowInner(const Hole& h, float y, float px) {
        const float inner = h.radius - px * 0.5f;
        const float dy = y - h.cy;
        return inner > 0 && std::abs(dy) < inner ? std::sqrt(inner * inner - dy * dy) : -1.0f;
    }
};

// Canvas units per pixel along the run.
float PixelSize(const FragmentSpan& s) {
    const float px = std::hypot(s.dLocalX, s.dLocalY);
    return px > 1e-6f ? px : 1.0f;
}

template <class Shape>
void SpotlightFragment(const FragmentSpan& span, Pixel* out) {
    const Hole hole = Shape::Read(span.material);
    const Color tint = span.material != nullptr ? span.material->color() : Color::White();
    const float px = PixelSize(span);
    for (int i = 0; i < span.count; ++i) {
        const float fi = static_cast<float>(i);
        const float x = span.localX + span.dLocalX * fi;
        const float y = span.localY + span.dLocalY * fi;
        const float keep = 1.0f - Shape::Share(hole, x, y, px);
        out[i] = {To8((span.color[0] + span.dcolor[0] * fi) * tint.r),
                  To8((span.color[1] + span.dcolor[1] * fi) * tint.g),
                  To8((span.color[2] + span.dcolor[2] * fi) * tint.b),
                  To8((span.color[3] + span.dcolor[3] * fi) * tint.a * keep)};
    }
}

#if defined(__SSE2__)
// Four opaque pixels under a flat colour: per 16-bit lane d * (255 - alpha) + `add`
// (the colour's share plus the rounding, worked out once per run), then OverOpaque's
// rounding. Every sum fits its lane, so the result is OverOpaque's to the bit.
[[gnu::always_inline]] inline __m128i OverOpaqueFlat4(__m128i dst, __m128i add, __m128i ia) {
    const __m128i zero = _mm_setzero_si128();
    const auto blend = [&](__m128i d16) {
        const __m128i x = _mm_add_epi16(_mm_mullo_epi16(d16, ia), add);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    const __m128i out =
        _mm_packus_epi16(blend(_mm_unpacklo_epi8(dst, zero)), blend(_mm_unpackhi_epi8(dst, zero)));
    return _mm_or_si128(out, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
}
#else
// `colour` at `alpha` over an opaque pixel word, by the arithmetic of OverOpaque with the
// colour's share (`srb`, `sg`) worked out once per run.
[[gnu::always_inline]] inline uint32_t OverOpaqueWord(uint32_t d, uint32_t srb, uint32_t sg, uint32_t ia) {
    uint32_t rb = (d & 0x00FF00FFu) * ia + srb;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t g = ((d >> 8) & 0xFFu) * ia + sg;
    g = ((g + (g >> 8)) >> 8) & 0xFFu;
    return rb | (g << 8) | 0xFF000000u;
}
#endif

// Blends a flat colour over a run. The frame under a full-screen mask is opaque almost
// everywhere: groups of opaque pixels are blended four at a time in 16-bit lanes, others
// by the general blend, so the mask costs well under one blend of the screen.
void BlendRun(Pixel* dst, int n, uint32_t colour, unsigned alpha) {
    if (alpha == 255) {
        Graphics::FillPixels(dst, n, std::bit_cast<Pixel>(colour | 0xFF000000u));
        return;
    }
    if (alpha == 0) {
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    const auto share = [&](int shift) {
        return static_cast<short>(((colour >> shift) & 0xFFu) * alpha + 0x80u);
    };
    const __m128i add = _mm_set_epi16(0, share(16), share(8), share(0), 0, share(16), share(8), share(0));
    const __m128i ia = _mm_set1_epi16(static_cast<short>(255 - alpha));
    const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(dst + i);
        const __m128i d = _mm_loadu_si128(at);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(d, alphas), alphas)) != 0xFFFF) {
            for (int k = 0; k < 4; ++k) {
                Graphics::BlendPartial(dst[i + k], colour, alpha);
            }
            continue;
        }
        _mm_storeu_si128(at, OverOpaqueFlat4(d, add, ia));
    }
#else
    const uint32_t ia = 255 - alpha;
    const uint32_t srb = (colour & 0x00FF00FFu) * alpha + 0x00800080u;
    const uint32_t sg = ((colour >> 8) & 0xFFu) * alpha + 0x80u;
    for (; i < n; ++i) {
        const uint32_t d = Graphics::Load(dst[i]);
        if ((d >> 24) == 255) {
            Graphics::Store(dst[i], OverOpaqueWord(d, srb, sg, ia));
        } else {
            Graphics::BlendPartial(dst[i], colour, alpha);
        }
    }
#endif
    for (; i < n; ++i) {
        Graphics::BlendPartial(dst[i], colour, alpha);
    }
}

// A row of an axis-aligned, fully covered run: the colour is blended over every pixel
// left and right of the hole's reach, and only pixels near or inside the hole are
// shaded one by one.
template <class Shape>
bool SpotlightDirect(const FragmentSpan& span, Pixel* dst) {
    if (span.coverage != nullptr || span.dLocalY != 0 || span.dLocalX <= 0 || span.dcolor[0] != 0 ||
        span.dcolor[1] != 0 || span.dcolor[2] != 0 || span.dcolor[3] != 0) {
        return false;
    }
    const Hole hole = Shape::Read(span.material);
    const Color tint = span.material != nullptr ? span.material->color() : Color::White();
    const unsigned c[4] = {To8(span.color[0] * tint.r), To8(span.color[1] * tint.g),
                           To8(span.color[2] * tint.b), To8(span.color[3] * tint.a)};
    const uint32_t colour = c[0] | (c[1] << 8) | (c[2] << 16);
    const int n = span.count;
    const float px = span.dLocalX;
    const float reach = Shape::RowReach(hole, span.localY, px);
    if (reach < 0) {
        BlendRun(dst, n, colour, c[3]);
        return true;
    }
    const float first = (hole.cx - reach - span.localX) / px;
    const float last = (hole.cx + reach - span.localX) / px;
    const int begin = std::clamp(static_cast<int>(std::floor(first)), 0, n);
    const int end = std::clamp(static_cast<int>(std::ceil(last)) + 1, begin, n);
    BlendRun(dst, begin, colour, c[3]);
    // Pixels wholly inside the hole stay as they are; only the edge is shaded.
    int skipBegin = end;
    int skipEnd = end;
    if (const float inner = Shape::RowInner(hole, span.localY, px); inner >= 0) {
        skipBegin = std::clamp(static_cast<int>(std::ceil((hole.cx - inner - span.localX) / px)), begin, end);
        skipEnd = std::clamp(static_cast<int>(std::floor((hole.cx + inner - span.localX) / px)) + 1,
                             skipBegin, end);
    }
    auto shadeEdge = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            const float x = span.localX + px * static_cast<float>(i);
            const float keep = 1.0f - Shape::Share(hole, x, span.localY, px);
            const unsigned a = To8(static_cast<float>(c[3]) / 255.0f * keep);
            if (a == 255) {
                Graphics::Store(dst[i], colour | 0xFF000000u);
            } else if (a != 0) {
                Graphics::BlendPartial(dst[i], colour, a);
            }
        }
    };
    shadeEdge(begin, skipBegin);
    shadeEdge(skipEnd, end);
    BlendRun(dst + end, n - end, colour, c[3]);
    return true;
}

}  // namespace

std::vector<Shader> SpotlightShaderList() {
    return {
        {SpotlightShaders::kRect,
         {ShaderPass{SpotlightFragment<RectShape>, BlendMode::Alpha, SpotlightDirect<RectShape>}}},
        {SpotlightShaders::kCircle,
         {ShaderPass{SpotlightFragment<CircleShape>, BlendMode::Alpha, SpotlightDirect<CircleShape>}}},
    };
}

}  // namespace Engine
