/*
 * Paints rectangles, rounded shapes and text into a frame in memory, one pixel at a time. Plain
 * rectangles blend their colour directly, while rounded shapes and text are first made as textures
 * and then tinted and blended. Both ways cut the area to the target's clip before touching a row
 * and end in the same blend step.
 */
#include "app/shell/OverlayPainter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/Shapes.hpp"
#include "engine/render/TextRasterizer.hpp"
#include "engine/render/Texture2D.hpp"

namespace MovieQuiz::OverlayPainter {
namespace {

using Engine::MulDiv255;
using Engine::Pixel;
using Engine::PixelRect;

// Mixes by alpha/255: 200 over 100 at alpha 128 gives about 150. The two weights add up to 255, so
// the sums fit a byte, and an opaque destination stays opaque.
void BlendInto(Pixel& dst, Pixel src, unsigned alpha) {
    if (alpha == 0) {
        return;
    }
    const unsigned inverse = 255 - alpha;
    dst.r = static_cast<uint8_t>(MulDiv255(src.r, alpha) + MulDiv255(dst.r, inverse));
    dst.g = static_cast<uint8_t>(MulDiv255(src.g, alpha) + MulDiv255(dst.g, inverse));
    dst.b = static_cast<uint8_t>(MulDiv255(src.b, alpha) + MulDiv255(dst.b, inverse));
    dst.a = static_cast<uint8_t>(alpha + MulDiv255(dst.a, inverse));
}

// Blends a texture whose top-left lands at (x, y); `tint` multiplies its colours.
void DrawTexture(const Engine::RenderTarget& target, const Engine::Texture& texture, int x, int y,
                 Pixel tint) {
    // The cut area lies inside both clip and texture, so the indices below stay in range. With x =
    // -5 and a clip starting at 0, the first texel read in a row is number 5.
    const PixelRect area = target.clip.Intersect({x, y, texture.width(), texture.height()});
    for (int py = area.y; py < area.yMax(); ++py) {
        Pixel* row = target.Row(py);
        const Pixel* src = texture.Data() + static_cast<long>(py - y) * texture.width();
        for (int px = area.x; px < area.xMax(); ++px) {
            const Pixel s = src[px - x];
            const Pixel colour{MulDiv255(s.r, tint.r), MulDiv255(s.g, tint.g), MulDiv255(s.b, tint.b), 255};
            // Texture alpha and tint alpha multiply: 128 and 128 give about 64.
            BlendInto(row[px], colour, MulDiv255(s.a, tint.a));
        }
    }
}

}  // namespace

void FillRect(const Engine::RenderTarget& target, const PixelRect& rect, Pixel color) {
    const PixelRect area = target.clip.Intersect(rect);
    for (int py = area.y; py < area.yMax(); ++py) {
        Pixel* row = target.Row(py);
        for (int px = area.x; px < area.xMax(); ++px) {
            BlendInto(row[px], color, color.a);
        }
    }
}

void FillRoundedRect(const Engine::RenderTarget& target, const PixelRect& rect, float radius, Pixel color) {
    if (rect.Empty()) {
        return;
    }
    const auto mask = Engine::ShapeTexture(
        Engine::ShapeKind::RoundedRectangle, rect.width, rect.height,
        std::min(radius, 0.5f * static_cast<float>(std::min(rect.width, rect.height))), 0.0f);
    DrawTexture(target, *mask, rect.x, rect.y, color);
}

void DrawText(const Engine::RenderTarget& target, const PixelRect& rect, const std::string& text,
              int pixelSize, Pixel color, Engine::TextAnchor alignment) {
    if (rect.Empty() || text.empty()) {
        return;
    }
    Engine::TextSettings settings;
    settings.text = text;
    settings.richText = false;
    settings.fontSize = std::max(1, pixelSize);
    // Rasterised opaque; the colour's alpha is applied once, as the tint of the final draw.
    settings.color = Pixel{color.r, color.g, color.b, 255};
    settings.alignment = alignment;
    settings.width = static_cast<float>(rect.width);
    settings.height = static_cast<float>(rect.height);
    std::shared_ptr<const Engine::TextImage> image;
    try {
        image = Engine::TextRasterizer::Instance().Render(settings);
    } catch (const Engine::FontNotFoundError& e) {
        // Static, so a font missing on frame after frame is logged once per process.
        static bool reported = false;
        if (!reported) {
            reported = true;
            Engine::Log::Error(std::string("overlay text cannot be drawn: ") + e.what());
        }
        return;
    }
    if (image && image->texture) {
        // Clipping to the rectangle cuts off text that overflows it.
        DrawTexture(target.Clipped(rect), *image->texture, rect.x + image->offsetX, rect.y + image->offsetY,
                    Pixel{255, 255, 255, color.a});
    }
}

}  // namespace MovieQuiz::OverlayPainter
