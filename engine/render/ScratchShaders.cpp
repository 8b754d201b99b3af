/*
 * CPU passes for rubbing away a covering layer. The stroke pass paints a soft-edged capsule into a
 * mask's alpha, the clear pass resets that mask, and the cover pass draws the normal UI output
 * with its alpha reduced by the mask. ReadStroke is shared by the stroke pass and
 * ScratchStrokeBounds, so the painted shape and its reported bounds come from the same reading of
 * the material.
 */
#include "engine/render/ScratchShaders.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/BuiltinShaders.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/Sampler.hpp"

namespace Engine {
namespace {

// Point a is the previous hole centre and b the current one. Both x values are already multiplied
// by aspect, so distances are in texture heights on both axes.
struct Stroke {
    float ax, ay, bx, by;  // ends in aspect-corrected uv
    float radius;
    float aspect;
};

// Property ids are looked up once and kept in statics. A missing or non-positive aspect becomes 1,
// which also keeps the later division by it valid, and a negative radius becomes 0.
Stroke ReadStroke(const Material& m) {
    static const int radius = Material::PropertyToID("_HoleRadius");
    static const int cx = Material::PropertyToID("_HoleCenterX");
    static const int cy = Material::PropertyToID("_HoleCenterY");
    static const int lx = Material::PropertyToID("_LastHoleCenterX");
    static const int ly = Material::PropertyToID("_LastHoleCenterY");
    static const int aspectId = Material::PropertyToID("_Aspect");
    const float aspect = m.HasProperty(aspectId) && m.GetFloat(aspectId) > 0 ? m.GetFloat(aspectId) : 1.0f;
    return {m.GetFloat(lx) * aspect,
            m.GetFloat(ly),
            m.GetFloat(cx) * aspect,
            m.GetFloat(cy),
            std::max(0.0f, m.GetFloat(radius)),
            aspect};
}

// Squared distance from p to the segment a-b.
float SegmentDistanceSquared(float px, float py, const Stroke& s, float dx, float dy, float inverseLength) {
    // Clamping t to the segment gives the stroke its round ends. For a zero-length stroke the
    // inverse length is 0, so t is 0 and the shape is a disc around a.
    const float t = std::clamp(((px - s.ax) * dx + (py - s.ay) * dy) * inverseLength, 0.0f, 1.0f);
    const float ex = px - (s.ax + t * dx);
    const float ey = py - (s.ay + t * dy);
    return ex * ex + ey * ey;
}

// A soft edge of about one texel, in heights of the texture.
float EdgeWidth(const FragmentSpan& span) {
    return span.targetHeight > 0 ? 1.0f / static_cast<float>(span.targetHeight) : 1e-3f;
}

void StrokeFragment(const FragmentSpan& span, Pixel* out) {
    const Stroke s = ReadStroke(*span.material);
    const float edge = EdgeWidth(span);
    const float dx = s.bx - s.ax;
    const float dy = s.by - s.ay;
    const float lengthSquared = dx * dx + dy * dy;
    const float inverseLength = lengthSquared > 0 ? 1.0f / lengthSquared : 0.0f;
    // Inside r - edge/2 a texel is fully painted, beyond r + edge/2 not at all: only the
    // rim needs the square root.
    const float inner = std::max(0.0f, s.radius - edge * 0.5f);
    // With radius 0.1 and a target 100 rows high, edge is 0.01 and the rim runs from 0.095 to
    // 0.105. A texel at distance 0.1 gets half coverage, alpha 128.
    const float outer = s.radius + edge * 0.5f;
    const float innerSquared = inner * inner;
    const float outerSquared = outer * outer;
    const float py = span.v;  // a run is one row: v is constant along it
    // The step needs the same aspect scale as the start, or px would drift away from the stroke's
    // coordinates.
    const float du = span.du * s.aspect;
    float px = span.u * s.aspect;
    for (int i = 0; i < span.count; ++i, px += du) {
        const float d2 = SegmentDistanceSquared(px, py, s, dx, dy, inverseLength);
        uint8_t alpha = 0;
        if (d2 <= innerSquared) {
            alpha = 255;
        } else if (d2 < outerSquared) {
            const float inside = std::clamp((s.radius - std::sqrt(d2)) / edge + 0.5f, 0.0f, 1.0f);
            alpha = static_cast<uint8_t>(inside * 255.0f + 0.5f);
        }
        out[i] = {255, 255, 255, alpha};
    }
}

// Relies on the Replace blend: output with zero alpha would leave the target unchanged under the
// Alpha or Additive modes.
void ClearFragment(const FragmentSpan& span, Pixel* out) {
    std::fill(out, out + span.count, Pixel{0, 0, 0, 0});
}

void CoverFragment(const FragmentSpan& span, Pixel* out) {
    static const int cutId = Material::PropertyToID("_CutTex");
    DefaultUIFragment(span, out);
    // Holding the shared_ptr keeps the texture alive for the whole run. Without a cut texture the
    // layer stays as the default shader drew it.
    const std::shared_ptr<Texture> cut =
        span.material != nullptr ? span.material->GetTexture(cutId) : nullptr;
    if (cut == nullptr) {
        return;
    }
    for (int i = 0; i < span.count; ++i) {
        if (out[i].a == 0) {
            continue;
        }
        const float fi = static_cast<float>(i);
        const unsigned scratched = Sample(*cut, span.u + span.du * fi, span.v + span.dv * fi).a;
        // Adding 127 rounds to nearest: alpha 200 under a mask of 128 gives (200 * 127 + 127) /
        // 255 = 100.
        out[i].a = static_cast<uint8_t>((out[i].a * (255u - scratched) + 127u) / 255u);
    }
}

}  // namespace

std::vector<Shader> ScratchShaders() {
    std::vector<Shader> shaders;
    // The pass order must match kScratchStrokePass and kScratchClearPass, which are indexes into
    // this list.
    shaders.push_back(
        {kScratchBrush,
         {ShaderPass{StrokeFragment, BlendMode::Additive}, ShaderPass{ClearFragment, BlendMode::Replace}}});
    shaders.push_back({kScratchCover, {ShaderPass{CoverFragment, BlendMode::Alpha}}});
    return shaders;
}

PixelRect ScratchStrokeBounds(const RenderTexture& texture, const Material& brush) {
    const Stroke s = ReadStroke(brush);
    const float w = static_cast<float>(texture.width());
    const float h = static_cast<float>(texture.height());
    // Radius plus the soft edge, in texels: heights of the texture times its height.
    const float reach = s.radius * h + 1.5f;
    // Dividing by aspect returns x to plain uv before scaling to texels.
    const float x0 = std::min(s.ax, s.bx) / s.aspect * w - reach;
    const float x1 = std::max(s.ax, s.bx) / s.aspect * w + reach;
    // v = 0 is the bottom row.
    const float y0 = (1.0f - std::max(s.ay, s.by)) * h - reach;
    const float y1 = (1.0f - std::min(s.ay, s.by)) * h + reach;
    // Written as a negated test so that a NaN bound also yields the empty rectangle.
    if (!(x1 > 0 && y1 > 0 && x0 < w && y0 < h)) {
        return {};
    }
    // Rounding outwards keeps partly touched texels. On a 200 by 100 texture with aspect 2, a dot
    // of radius 0.1 at u 0.5 spans 88.5 to 111.5, giving columns 88 up to 112.
    const int left = std::max(0, static_cast<int>(std::floor(x0)));
    const int top = std::max(0, static_cast<int>(std::floor(y0)));
    const int right = std::min(texture.width(), static_cast<int>(std::ceil(x1)));
    const int bottom = std::min(texture.height(), static_cast<int>(std::ceil(y1)));
    return PixelRect{left, top, right - left, bottom - top};
}

}  // namespace Engine
