/*
 * Draws text settings into a texture just large enough for the visible glyphs and caches the
 * result. Render looks the settings up by hash, then by equality; on a miss it calls Rasterize,
 * which lays the text out, measures the ink and blends each glyph mask. The list holds entries in
 * order of use and the index holds iterators into it, so both must change together. Entries leave
 * when the capacity is exceeded or when EndFrame finds them idle. Nothing is locked, so calls must
 * not overlap between threads.
 */
#include "engine/render/TextRasterizer.hpp"

#include <algorithm>
#include <climits>

#include "engine/render/GlyphCache.hpp"
#include "engine/render/Texture2D.hpp"

namespace Engine {

namespace {

// A text no frame drew for this many frames is off screen. Kept that long so that a
// text hidden for a moment comes back without rasterising.
constexpr uint64_t kIdleFrames = 30;

}  // namespace

TextRasterizer& TextRasterizer::Instance() {
    static TextRasterizer rasterizer;
    return rasterizer;
}

TextImage TextRasterizer::Rasterize(const TextSettings& settings) {
    TextImage image;
    image.layout = LayoutText(settings);
    // Bounds of every glyph mask that has ink.
    int x0 = INT_MAX;
    // The bounds start inverted, so the first inked glyph sets all four and a text without ink
    // leaves them inverted.
    int y0 = INT_MAX;
    int x1 = INT_MIN;
    int y1 = INT_MIN;
    auto& glyphs = GlyphCache::Instance();
    for (const PlacedGlyph& g : image.layout.glyphs) {
        const Glyph& glyph = glyphs.Get(g.codepoint, g.pixelSize, g.bold, g.italic);
        // The drawing pass below must skip exactly the same glyphs, or it would write outside the
        // bounds measured here.
        if (glyph.width == 0 || g.color.a == 0) {
            continue;
        }
        // The right and bottom bounds are exclusive: a mask 7 wide at x 10 with offsetX -1 covers
        // 9 up to 16, giving a texture 7 pixels wide.
        x0 = std::min(x0, g.x + glyph.offsetX);
        y0 = std::min(y0, g.y);
        x1 = std::max(x1, g.x + glyph.offsetX + glyph.width);
        y1 = std::max(y1, g.y + glyph.height);
    }
    // Without ink there is no texture, as its constructor throws for a size below 1; the layout is
    // still returned.
    if (x0 >= x1 || y0 >= y1) {
        return image;
    }
    auto texture = std::make_shared<Texture2D>(x1 - x0, y1 - y0);
    texture->name = "text";
    Pixel* out = texture->MutableData();
    const int tw = texture->width();
    for (const PlacedGlyph& g : image.layout.glyphs) {
        const Glyph& glyph = glyphs.Get(g.codepoint, g.pixelSize, g.bold, g.italic);
        if (glyph.width == 0 || g.color.a == 0) {
            continue;
        }
        const int gx = g.x + glyph.offsetX - x0;
        const int gy = g.y - y0;
        for (int y = 0; y < glyph.height; ++y) {
            const uint8_t* cov =
                glyph.coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(glyph.width);
            Pixel* row = out + static_cast<size_t>(gy + y) * static_cast<size_t>(tw) + gx;
            for (int x = 0; x < glyph.width; ++x) {
                if (cov[x] == 0) {
                    continue;
                }
                // Coverage scales the colour's alpha: 128 of each gives 64.
                const uint8_t a = MulDiv255(cov[x], g.color.a);
                Pixel& d = row[x];
                // A fully transparent destination adds nothing, so the colour is stored as it is
                // and only the alpha carries the coverage.
                if (d.a == 0) {
                    d = {g.color.r, g.color.g, g.color.b, a};
                } else {
                    // Overlapping glyphs (italics, tight fonts): "over" in straight alpha.
                    const unsigned outA = a + MulDiv255(d.a, 255u - a);
                    auto ch = [&](uint8_t s, uint8_t dc) {
                        return static_cast<uint8_t>((s * a + MulDiv255(dc, d.a) * (255u - a) + outA / 2) /
                                                    outA);
                    };
                    d = {ch(g.color.r, d.r), ch(g.color.g, d.g), ch(g.color.b, d.b),
                         static_cast<uint8_t>(outA)};
                }
            }
        }
    }
    texture->Apply(false);
    image.texture = std::move(texture);
    image.offsetX = x0;
    image.offsetY = y0;
    return image;
}

std::shared_ptr<const TextImage> TextRasterizer::Render(const TextSettings& settings) {
    const size_t hash = HashTextSettings(settings);
    auto [begin, end] = m_index.equal_range(hash);
    for (auto it = begin; it != end; ++it) {
        // Different settings may share a hash, so only full equality counts as a hit.
        if (it->second->settings == settings) {
            ++m_hits;
            // Splicing moves the node without invalidating iterators, so the index stays correct.
            m_lru.splice(m_lru.begin(), m_lru, it->second);
            m_lru.front().lastFrame = m_frame;
            return m_lru.front().image;
        }
    }
    ++m_misses;
    // This runs before the list and index change, so an exception leaves no half-made entry.
    auto image = std::make_shared<const TextImage>(Rasterize(settings));
    m_lru.push_front({settings, image, m_frame});
    m_index.emplace(hash, m_lru.begin());
    // A lowered capacity takes effect here, at the next miss, which may drop several entries. With
    // capacity 0 even the new entry goes, but the local pointer keeps the image alive.
    while (m_lru.size() > m_capacity) {
        DropOldest();
    }
    return image;
}

// Needs a non-empty list. The index entry is found by iterator, not by settings, and is erased
// first because pop_back invalidates that iterator.
void TextRasterizer::DropOldest() {
    const size_t oldHash = HashTextSettings(m_lru.back().settings);
    auto [b, e] = m_index.equal_range(oldHash);
    for (auto it = b; it != e; ++it) {
        if (it->second == std::prev(m_lru.end())) {
            m_index.erase(it);
            break;
        }
    }
    m_lru.pop_back();
}

void TextRasterizer::EndFrame() {
    ++m_frame;
    // Each use moves an entry to the front with the current frame, so the back is the longest idle
    // and the loop can stop at the first recent one. An entry last used in frame 0 goes when the
    // counter reaches 31.
    while (!m_lru.empty() && m_lru.back().lastFrame + kIdleFrames < m_frame) {
        DropOldest();
    }
}

TextCacheStats TextRasterizer::Stats() const {
    return {m_hits, m_misses, GlyphCache::Instance().Rasterized() - m_glyphsAtReset, m_lru.size()};
}

void TextRasterizer::ResetStats() {
    m_hits = 0;
    m_misses = 0;
    // The glyph counter belongs to the shared glyph cache, so it is not zeroed; Stats subtracts
    // this baseline.
    m_glyphsAtReset = GlyphCache::Instance().Rasterized();
}

// Images that callers still hold survive through their shared pointers; the statistics and the
// frame counter carry on.
void TextRasterizer::Clear() {
    m_lru.clear();
    m_index.clear();
}

}  // namespace Engine
