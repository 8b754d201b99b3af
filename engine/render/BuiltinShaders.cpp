/*
 * Turns horizontal runs of pixels, described by a FragmentSpan, into colours for the built-in
 * shaders. A fragment function fills `out` with one pixel per step, moving u, v and colour on by
 * du, dv and dcolor. DefaultUIFragment fetches the texels first and then tints them in place,
 * while DefaultUIDirect draws the same look straight into the target for the simpler cases. The
 * direct form returns false before it has written anything, so the run can still go through the
 * fragment and the blend; both paths therefore have to agree on the pixels. BuiltinShaders ties
 * these functions to shader names and blend modes.
 */
#include "engine/render/BuiltinShaders.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/render/Blend.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Sampler.hpp"
#include "engine/render/ScratchShaders.hpp"
#include "engine/render/SpotlightShaders.hpp"

namespace Engine {

namespace {

// Clamps to 0..1 and rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and anything above 1
// gives 255.
uint8_t To8(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The comparison is exact on purpose of use: even a tiny colour step counts as a gradient and
// takes the per-pixel path.
bool IsZero(const float d[4]) {
    return d[0] == 0 && d[1] == 0 && d[2] == 0 && d[3] == 0;
}

inline Pixel Tint(Pixel p, const unsigned c[4]) {
    return {MulDiv255(p.r, c[0]), MulDiv255(p.g, c[1]), MulDiv255(p.b, c[2]), MulDiv255(p.a, c[3])};
}

// True when texel centres land on pixel centres along the run, so nearest sampling is
// exactly what bilinear would give (unscaled, axis-aligned, pixel-aligned drawing).
bool IsTexelAligned(const FragmentSpan& s, const Texture& t) {
    // On a texture 64 wide, u = 10.5/64 with du = 1/64 gives fx = 10, the centre of texel 10, so
    // the run is aligned. A mirrored run has du * w = -1 and fails the first test.
    const float w = static_cast<float>(t.width());
    if (s.dv != 0 || std::abs(s.du * w - 1.0f) > 1e-4f) {
        return false;
    }
    const float fx = s.u * w - 0.5f;
    // v runs upwards while the rows are stored from the top, hence 1 - v.
    const float fy = (1.0f - s.v) * static_cast<float>(t.height()) - 0.5f;
    return std::abs(fx - std::round(fx)) < 0.02f && std::abs(fy - std::round(fy)) < 0.02f;
}

void BlitCopyFragment(const FragmentSpan& span, Pixel* out) {
    const Texture* tex = span.mainTexture;
    if (tex == nullptr) {
        // Without a texture the run becomes value-initialised pixels, so `out` is filled on this
        // path too.
        std::fill(out, out + span.count, Pixel{});
        return;
    }
    for (int i = 0; i < span.count; ++i) {
        out[i] =
            Sample(*tex, span.u + span.du * static_cast<float>(i), span.v + span.dv * static_cast<float>(i));
    }
}

}  // namespace

namespace {

// The texture's texels along the run, unshaded.
void FetchTexels(const FragmentSpan& span, const Texture& tex, Pixel* out) {
    // Tries the cheapest way first: a copy of the row, then point sampling, then the bilinear row,
    // then bilinear pixel by pixel. Each branch writes exactly n pixels.
    const int n = span.count;
    if (tex.filterMode == FilterMode::Point || IsTexelAligned(span, tex)) {
        const float w = static_cast<float>(tex.width());
        const float h = static_cast<float>(tex.height());
        // Point filtering gets here at any scale or slant, so the one-texel step has to be tested
        // again before the row is copied.
        if (span.dv == 0 && std::abs(span.du * w - 1.0f) <= 1e-4f) {
            // One texel per pixel along a row: copy the row's stretch.
            const int y =
                WrapTexel(static_cast<int>(std::floor((1.0f - span.v) * h)), tex.height(), tex.wrapMode);
            const Pixel* row = tex.Data() + static_cast<long>(y) * tex.width();
            const int x0 = static_cast<int>(std::floor(span.u * w));
            // A run that stays inside the row is copied whole. With width 8, x0 = 6 and n = 4 it
            // would need texels 6 to 9, so the loop below wraps each index by the texture's wrap
            // mode instead.
            if (x0 >= 0 && x0 + n <= tex.width()) {
                std::copy(row + x0, row + x0 + n, out);
                return;
            }
            for (int i = 0; i < n; ++i) {
                out[i] = row[WrapTexel(x0 + i, tex.width(), tex.wrapMode)];
            }
            return;
        }
        for (int i = 0; i < n; ++i) {
            out[i] = SamplePoint(tex, span.u + span.du * static_cast<float>(i),
                                 span.v + span.dv * static_cast<float>(i));
        }
        return;
    }
    // With dv at 0 the whole run shares one v, which is what the row sampler takes.
    if (span.dv == 0) {
        SampleBilinearRow(tex, span.u, span.du, span.v, n, out);
        return;
    }
    for (int i = 0; i < n; ++i) {
        out[i] = SampleBilinear(tex, span.u + span.du * static_cast<float>(i),
                                span.v + span.dv * static_cast<float>(i));
    }
}

// A white mask tinted: the colour with the mask's alpha times the colour's.
void ShadeMask(Pixel* out, int n, const unsigned c[4]) {
    // Red sits in the lowest byte and alpha in the highest, the layout the bit_cast to Pixel
    // relies on. The mask's own colour is dropped.
    const uint32_t rgb = c[0] | (c[1] << 8) | (c[2] << 16);
    for (int i = 0; i < n; ++i) {
        const uint32_t a = std::bit_cast<uint32_t>(out[i]) >> 24;
        // Divides by 255 with rounding, using only shifts. For a = 128 and c[3] = 128, t is 16512,
        // then (16512 + 64) >> 8 = 64, the rounded value of 64.25. The result stays within 255, so
        // the shift into the top byte loses nothing.
        uint32_t t = a * c[3] + 128;
        t = (t + (t >> 8)) >> 8;
        out[i] = std::bit_cast<Pixel>(rgb | (t << 24));
    }
}

void ShadeTint(Pixel* out, int n, const unsigned c[4]) {
    for (int i = 0; i < n; ++i) {
        out[i] = Tint(out[i], c);
    }
}

// A mask's alphas, one byte per pixel of the run.
struct MaskAlphas {
    const uint8_t* alphas;
    unsigned At(int i) const { return alphas[i]; }
    uint32_t Four(int i) const {
        uint32_t v;
        // memcpy because alphas + i may sit at any address. It reads four bytes, so i + 4 must not
        // pass the end of the run.
        std::memcpy(&v, alphas + i, sizeof v);
        return v;
    }
    bool Transparent4(int i) const { return Four(i) == 0; }
    bool Opaque4(int i) const { return Four(i) == 0xFFFFFFFFu; }
};

// A solid colour: a mask that is opaque everywhere.
struct SolidAlphas {
    unsigned At(int) const { return 255; }
    bool Transparent4(int) const { return false; }
    bool Opaque4(int) const { return true; }
};

// True when four neighbouring pixels all have coverage 255; the caller guarantees that four bytes
// can be read from i.
bool FullyCovered4(const uint8_t* coverage, int i) {
    uint32_t v;
    std::memcpy(&v, coverage + i, sizeof v);
    return v == 0xFFFFFFFFu;
}

// A white mask tinted by `colour`, straight into the target, with the anti-aliased
// edges' coverage when there is one: what the fragment and the alpha blend give (the
// tint's alpha, then the coverage, each rounded as they do), four pixels at a time
// where the mask or the target allow it.
template <class Alphas>
void BlendMaskRun(Pixel* dst, int n, uint32_t colour, const Alphas& mask, const uint8_t* coverage) {
    using Graphics::Store;
    const uint32_t rgb = colour & 0x00FFFFFFu;
    const uint32_t opaque = rgb | 0xFF000000u;
    const unsigned tintAlpha = colour >> 24;
    // The tint comes before the coverage, and the order matters because each step rounds. Mask 128
    // with tint 128 gives 64, and coverage 128 then brings it to 32.
    auto alphaAt = [&](int i) -> unsigned {
        const unsigned a = tintAlpha == 255 ? mask.At(i) : MulDiv255(mask.At(i), tintAlpha);
        return coverage == nullptr ? a : MulDiv255(a, coverage[i]);
    };
    // Alpha 255 overwrites the pixel and alpha 0 leaves it untouched, so only the values between
    // pay for a blend.
    auto one = [&](int i) {
        const unsigned a = alphaAt(i);
        if (a == 255) {
            Store(dst[i], opaque);
        } else if (a != 0) {
            Graphics::BlendPartial(dst[i], rgb, a);
        }
    };
    int i = 0;
    // Only whole groups of four run here, which keeps the four-byte reads inside the run. With n =
    // 10 the groups start at 0 and 4, and pixels 8 and 9 go to the last loop.
    for (; i + 4 <= n; i += 4) {
        // The mask alone decides this, since tint and coverage can only lower an alpha that is
        // already 0.
        if (mask.Transparent4(i)) {
            continue;
        }
        // Plain filling is right only if mask, tint and coverage are all full; any one of them
        // below 255 needs a blend.
        if (tintAlpha == 255 && mask.Opaque4(i) && (coverage == nullptr || FullyCovered4(coverage, i))) {
            Graphics::FillPixels(dst + i, 4, std::bit_cast<Pixel>(opaque));
            continue;
        }
        // OverOpaque4 is used only over four opaque target pixels; a group with other target
        // alphas is blended singly below.
        if (Graphics::Quad(dst + i).Opaque()) {
            const uint32_t s4[4] = {rgb, rgb, rgb, rgb};
            const unsigned a4[4] = {alphaAt(i), alphaAt(i + 1), alphaAt(i + 2), alphaAt(i + 3)};
            Graphics::OverOpaque4(dst + i, s4, a4);
            continue;
        }
        for (int k = i; k < i + 4; ++k) {
            one(k);
        }
    }
    for (; i < n; ++i) {
        one(i);
    }
}

}  // namespace

// Multiplies texture, vertex colour and material colour; a missing material or texture counts as
// white. It only writes `out` and leaves blending to the pass.
void DefaultUIFragment(const FragmentSpan& span, Pixel* out) {
    const Color tint = span.material != nullptr ? span.material->color() : Color::White();
    const float m[4] = {tint.r, tint.g, tint.b, tint.a};
    const Texture* tex = span.mainTexture;
    const int n = span.count;
    // With no colour step, one tint serves the whole run, so it is converted to bytes once and the
    // texels can be fetched in bulk.
    if (IsZero(span.dcolor)) {
        const unsigned c[4] = {To8(span.color[0] * m[0]), To8(span.color[1] * m[1]),
                               To8(span.color[2] * m[2]), To8(span.color[3] * m[3])};
        if (tex == nullptr) {
            Graphics::FillPixels(out, n,
                                 Pixel{static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]),
                                       static_cast<uint8_t>(c[2]), static_cast<uint8_t>(c[3])});
            return;
        }
        FetchTexels(span, *tex, out);
        if (tex->whiteMask) {
            // A white mask takes the separate path even with a full white tint, since ShadeMask
            // writes the colour itself.
            ShadeMask(out, n, c);  // shape masks: only their alpha needs the tint
        } else if (!(c[0] == 255 && c[1] == 255 && c[2] == 255 && c[3] == 255)) {
            ShadeTint(out, n, c);
        }
        return;
    }
    for (int i = 0; i < n; ++i) {
        // The colour is worked out from the start of the run, not added up step by step, so float
        // error does not build up. From 0 with a step of 0.25, pixel 2 has 0.5, which becomes 128
        // under a white material.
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

// Returns true when the run is finished, even if nothing was visible, and false when the caller
// has to use the fragment and the blend. Every false return comes before the first write to dst;
// keep it so, or pixels would be blended twice.
bool DefaultUIDirect(const FragmentSpan& span, Pixel* dst) {
    using Graphics::Load;
    using Graphics::OverOpaque;
    using Graphics::Store;
    if (!IsZero(span.dcolor)) {
        return false;
    }
    const Color tint = span.material != nullptr ? span.material->color() : Color::White();
    const unsigned c[4] = {To8(span.color[0] * tint.r), To8(span.color[1] * tint.g),
                           To8(span.color[2] * tint.b), To8(span.color[3] * tint.a)};
    const uint32_t colour = c[0] | (c[1] << 8) | (c[2] << 16) | (c[3] << 24);
    const int n = span.count;
    const Texture* tex = span.mainTexture;
    if (tex == nullptr) {
        // Only an opaque colour without soft edges may overwrite the target. Alpha 0 draws nothing
        // but still counts as done.
        if (c[3] == 255 && span.coverage == nullptr) {
            Graphics::FillPixels(dst, n, std::bit_cast<Pixel>(colour));
        } else if (c[3] != 0) {
            BlendMaskRun(dst, n, colour, SolidAlphas{}, span.coverage);
        }
        return true;
    }
    const float w = static_cast<float>(tex->width());
    if (span.dv != 0) {
        return false;
    }
    if (!(tex->filterMode == FilterMode::Point || IsTexelAligned(span, *tex))) {
        // A shape mask between texel centres (moved by a fraction of a pixel, or scaled):
        // only the mask's alpha matters, so only the alpha is filtered.
        if (!tex->whiteMask) {
            return false;
        }
        // Each thread has its own buffer, so runs drawn at the same time do not overwrite each
        // other's alphas, and its capacity is reused from run to run.
        thread_local std::vector<uint8_t> alphas;
        alphas.resize(static_cast<size_t>(n) + 4);
        SampleBilinearAlphaRow(*tex, span.u, span.du, span.v, n, alphas.data());
        BlendMaskRun(dst, n, colour, MaskAlphas{alphas.data()}, span.coverage);
        return true;
    }
    // Texture one texel per pixel along a row, inside the texture: read the texels in place.
    if (std::abs(span.du * w - 1.0f) > 1e-4f) {
        return false;
    }
    const int y = static_cast<int>(std::floor((1.0f - span.v) * static_cast<float>(tex->height())));
    const int x0 = static_cast<int>(std::floor(span.u * w));
    // Runs that leave the texture need the wrap mode, which FetchTexels applies.
    if (y < 0 || y >= tex->height() || x0 < 0 || x0 + n > tex->width()) {
        return false;
    }
    const Pixel* src = tex->Data() + static_cast<long>(y) * tex->width() + x0;
    if (tex->whiteMask) {
        // The alphas are addressed by the same row and column as the texels; the colour comes from
        // the tint alone.
        const uint8_t* alphas = tex->Alphas() + static_cast<long>(y) * tex->width() + x0;
        BlendMaskRun(dst, n, colour, MaskAlphas{alphas}, span.coverage);
        return true;
    }
    if (span.coverage != nullptr) {
        return false;  // pictures at anti-aliased edges: the fragment and the blend
    }
    // Four texels at a time skip transparent runs and copy opaque ones; the rest go
    // pixel by pixel.
    if (colour == 0xFFFFFFFFu) {
        auto one = [&](int i) {
            const uint32_t texel = Load(src[i]);
            const unsigned a = texel >> 24;
            if (a == 255) {
                Store(dst[i], texel);
            } else if (a != 0) {
                Graphics::BlendPartial(dst[i], texel, a);
            }
        };
        int i = 0;
        for (; i + 4 <= n; i += 4) {
            const Graphics::Quad q(src + i);
            if (q.Transparent()) {
                continue;
            }
            if (q.Opaque()) {
                q.StoreTo(dst + i);
                continue;
            }
            // Mixed texels over an opaque target are blended as a group, each with its own alpha
            // taken from the top byte.
            if (Graphics::Quad(dst + i).Opaque()) {
                uint32_t s4[4];
                unsigned a4[4];
                for (int k = 0; k < 4; ++k) {
                    s4[k] = Load(src[i + k]);
                    a4[k] = s4[k] >> 24;
                }
                Graphics::OverOpaque4(dst + i, s4, a4);
                continue;
            }
            for (int k = i; k < i + 4; ++k) {
                one(k);
            }
        }
        for (; i < n; ++i) {
            one(i);
        }
        return true;
    }
    return false;
}

namespace {

// The default UI look in shades of grey: luminance, scaled by "_Brightness" (1 unset).
void GreyscaleFragment(const FragmentSpan& span, Pixel* out) {
    // The name is looked up once, on the first call, and the id is kept for later runs.
    static const int brightnessId = Material::PropertyToID("_Brightness");
    DefaultUIFragment(span, out);
    const Material* m = span.material;
    const float brightness = m != nullptr && m->HasProperty(brightnessId) ? m->GetFloat(brightnessId) : 1.0f;
    // The scale runs from 0 to 256 so that full brightness changes nothing: luma * 256 >> 8 is
    // luma. At 0.5 the scale is 128 and a luma of 200 becomes 100. Values above 1 are clamped, so
    // the property can only dim.
    const unsigned scale = static_cast<unsigned>(std::clamp(brightness, 0.0f, 1.0f) * 256.0f);
    for (int i = 0; i < span.count; ++i) {
        Pixel& p = out[i];
        // The weights add up to 256, so white stays 255; pure red gives 255 * 77 >> 8 = 76. Alpha
        // is left as DefaultUIFragment made it, ready for the blend.
        const unsigned luma = (p.r * 77u + p.g * 150u + p.b * 29u) >> 8;
        const auto grey = static_cast<uint8_t>((luma * scale) >> 8);
        p.r = p.g = p.b = grey;
    }
}

}  // namespace

std::vector<Shader> BuiltinShaders() {
    std::vector<Shader> shaders;
    shaders.push_back({"UI/Default", {ShaderPass{DefaultUIFragment, BlendMode::Alpha, DefaultUIDirect}}});
    shaders.push_back({"Hidden/BlitCopy", {ShaderPass{BlitCopyFragment, BlendMode::Replace}}});
    // Registered without a direct form: DefaultUIDirect would draw the run in colour and skip the
    // grey step.
    shaders.push_back({"UI/Greyscale", {ShaderPass{GreyscaleFragment, BlendMode::Alpha}}});
    for (Shader& shader : ScratchShaders()) {
        shaders.push_back(std::move(shader));
    }
    for (Shader& shader : SpotlightShaderList()) {
        shaders.push_back(std::move(shader));
    }
    return shaders;
}

}  // namespace Engine
