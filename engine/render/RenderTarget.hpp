#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/render/Blend.hpp"
#include "engine/render/Pixel.hpp"
#include "engine/render/PixelRect.hpp"

namespace Engine {

// A writable view of a pixel buffer that draws go into (a screen frame or a render
// texture). Drawing never touches pixels outside `clip`, which lies within the buffer.
struct RenderTarget {
    Pixel* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // pixels per row
    PixelRect clip;

    RenderTarget() = default;
    RenderTarget(Pixel* data, int w, int h)
        : pixels(data), width(w), height(h), stride(w), clip{0, 0, w, h} {}

    Pixel* Row(int y) const { return pixels + static_cast<long>(y) * stride; }
    PixelRect Bounds() const { return {0, 0, width, height}; }
    // The same target with the clip narrowed to `rect` (never widened).
    RenderTarget Clipped(const PixelRect& rect) const {
        RenderTarget t = *this;
        t.clip = clip.Intersect(rect);
        return t;
    }
    void Fill(Pixel p) const {
        for (int y = clip.y; y < clip.yMax(); ++y) {
            Graphics::FillPixels(Row(y) + clip.x, clip.width, p);
        }
    }
};

}  // namespace Engine
