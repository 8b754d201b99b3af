#pragma once

#include <vector>

#include "engine/render/TextSettings.hpp"

namespace Engine {

// A glyph at its place: pen x and line top y in pixels from the rectangle's top-left.
struct PlacedGlyph {
    char32_t codepoint = 0;
    int pixelSize = 0;
    bool bold = false;
    bool italic = false;
    Pixel color;
    int x = 0;
    int y = 0;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    int lineCount = 0;       // lines shown
    int fontSize = 0;        // the size used (best fit may lower it)
    bool truncated = false;  // lines were dropped because they did not fit
    float width = 0;         // widest shown line, layout units
    float height = 0;        // height of the shown lines, layout units
};

// Lays out the (rich) text in its rectangle: wraps at spaces and between CJK
// characters, breaks at '\n', aligns lines and the block, drops lines below the
// rectangle when truncating (the first line is always kept so that a slightly too
// small box still shows its text), and picks the largest fitting size for best fit.
TextLayoutResult LayoutText(const TextSettings& settings);

// Preferred size for layout groups: width of the longest line without wrapping, height
// of all lines wrapped at the rectangle's width; layout units.
struct TextExtent {
    float width = 0;
    float height = 0;
};
TextExtent MeasureText(const TextSettings& settings);

}  // namespace Engine
