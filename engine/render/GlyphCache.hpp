#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {

// One rasterised glyph: an 8-bit coverage mask placed relative to the pen position
// on the line top (the mask is a full line box high).
struct Glyph {
    int advance = 0;
    int offsetX = 0;  // mask column 0 relative to the pen
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;  // width * height
};

// Glyph masks by (pixel size, style, code point), rasterised once through the font
// library. Unchanged text never rasterises a glyph twice; the counters show it.
class GlyphCache {
public:
    static GlyphCache& Instance();

    const Glyph& Get(char32_t codepoint, int pixelSize, bool bold, bool italic);
    // Kerning between two code points at a size, in pixels.
    int Kerning(char32_t left, char32_t right, int pixelSize, bool bold, bool italic);

    uint64_t Rasterized() const { return m_rasterized; }
    size_t Size() const { return m_glyphs.size(); }
    void Clear() { m_glyphs.clear(); }

private:
    GlyphCache() = default;
    std::unordered_map<uint64_t, Glyph> m_glyphs;
    uint64_t m_rasterized = 0;
};

}  // namespace Engine
