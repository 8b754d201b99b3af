/*
 * Turns code points into 8-bit coverage masks with SDL_ttf and keeps them by code point, size and
 * style. Get looks up the packed key and calls Rasterize only on a miss, which takes its font from
 * FontLibrary.
 */
#include "engine/render/GlyphCache.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "engine/render/Font.hpp"

namespace Engine {

namespace {

// Far more glyphs than a screen of Chinese text needs; past it the cache starts over
// instead of growing without bound.
constexpr size_t kMaxGlyphs = 16384;

// Bits 0 and 1 hold the style, the size starts at bit 2 and the code point at bit 24. Sizes up to
// 512, the most FontLibrary accepts, stay well below bit 24. 'A' at size 16 in bold is (65 << 24)
// | 64 | 1.
uint64_t Key(char32_t cp, int pixelSize, bool bold, bool italic) {
    return (static_cast<uint64_t>(cp) << 24) | (static_cast<uint64_t>(pixelSize) << 2) | (bold ? 1u : 0u) |
           (italic ? 2u : 0u);
}

Glyph Rasterize(char32_t cp, int pixelSize, bool bold, bool italic) {
    TTF_Font* font = FontLibrary::Instance().Get(pixelSize, bold, italic);
    Glyph glyph;
    int minx = 0;
    int maxx = 0;
    int miny = 0;
    int maxy = 0;
    int advance = 0;
    if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) {
        // Not in the font: show the replacement box of the font if it has one.
        if (cp != 0xFFFD) {
            // Recurses at most once: if 0xFFFD is missing too, the empty glyph with advance 0 is
            // returned.
            return Rasterize(0xFFFD, pixelSize, bold, italic);
        }
        return glyph;
    }
    glyph.advance = advance;
    // SDL_ttf renders a lone glyph starting at min(0, minx) from the pen (measured).
    glyph.offsetX = minx < 0 ? minx : 0;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, cp, white);
    if (surface == nullptr) {
        // The advance is already set, so a glyph without a picture still moves the pen.
        return glyph;
    }
    // This format puts alpha in the top byte of each 32-bit pixel, which is the coverage read
    // below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (rgba == nullptr) {
        return glyph;
    }
    glyph.width = rgba->w;
    glyph.height = rgba->h;
    glyph.coverage.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are found by pitch, in bytes, because a surface row may be padded; the mask itself
        // is packed without gaps.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) {
            glyph.coverage[static_cast<size_t>(y) * static_cast<size_t>(rgba->w) + static_cast<size_t>(x)] =
                static_cast<uint8_t>(row[x] >> 24);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return glyph;
}

}  // namespace

GlyphCache& GlyphCache::Instance() {
    static GlyphCache cache;
    return cache;
}

// The reference stays valid while other glyphs are added, but not past a Clear or the emptying of
// a full cache, so use it before asking for many more.
const Glyph& GlyphCache::Get(char32_t codepoint, int pixelSize, bool bold, bool italic) {
    const uint64_t key = Key(codepoint, pixelSize, bold, italic);
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) {
        return it->second;
    }
    if (m_glyphs.size() >= kMaxGlyphs) {
        m_glyphs.clear();
    }
    ++m_rasterized;
    return m_glyphs.emplace(key, Rasterize(codepoint, pixelSize, bold, italic)).first->second;
}

int GlyphCache::Kerning(char32_t left, char32_t right, int pixelSize, bool bold, bool italic) {
    // Asks the font each time; only masks are cached.
    TTF_Font* font = FontLibrary::Instance().Get(pixelSize, bold, italic);
    return TTF_GetFontKerningSizeGlyphs32(font, left, right);
}

}  // namespace Engine
