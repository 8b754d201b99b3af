/*
 * Turns text settings into placed glyphs and a measured block size. Layout takes one font size
 * through fixed steps: BuildItems parses the rich text into items with their advances, BreakLines
 * splits them into lines, and the lines are then stacked, cut to the rectangle and aligned.
 * LayoutText runs it once, or repeatedly in a binary search for best fit, and MeasureText runs it
 * with the limits lifted. Positions are whole pixels, while the measured width and height are
 * divided by the pixels per unit again.
 */
#include "engine/render/TextLayout.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/Font.hpp"
#include "engine/render/GlyphCache.hpp"
#include "engine/render/RichText.hpp"
#include "engine/render/Utf8.hpp"

namespace Engine {

namespace {

struct Item {
    char32_t cp;
    int pixelSize;
    bool bold;
    bool italic;
    Pixel color;
    int advance;
};

struct Line {
    std::vector<Item> items;
    int width = 0;         // without trailing spaces
    bool wrapped = false;  // started by wrapping, not by '\n'
};

bool IsSpace(char32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x3000;
}
// CJK ideographs, kana, hangul and their punctuation may break on either side.
bool IsCjk(char32_t cp) {
    return cp >= 0x2E80 && cp <= 0xFFEF;
}

// Trailing spaces do not count, so they neither force a wrap nor shift centred or right-aligned
// text.
int LineWidth(const std::vector<Item>& items) {
    size_t end = items.size();
    while (end > 0 && IsSpace(items[end - 1].cp)) {
        --end;
    }
    int w = 0;
    for (size_t i = 0; i < end; ++i) {
        w += items[i].advance;
    }
    return w;
}

// Rounds to whole pixels within 1 to 512: size 20 at 1.5 pixels per unit gives 30.
int ScaledSize(int size, float pixelsPerUnit) {
    return std::clamp(static_cast<int>(std::lround(static_cast<float>(size) * pixelsPerUnit)), 1, 512);
}

// A run can add bold or italic to the base style but not take them off; its own size and colour
// replace the base ones.
std::vector<Item> BuildItems(const TextSettings& s, int fontSize) {
    const bool baseBold = s.fontStyle == FontStyle::Bold || s.fontStyle == FontStyle::BoldAndItalic;
    const bool baseItalic = s.fontStyle == FontStyle::Italic || s.fontStyle == FontStyle::BoldAndItalic;
    std::vector<Item> items;
    for (const TextRun& run : ParseRichText(s.text, s.richText)) {
        const int px = ScaledSize(run.style.size > 0 ? run.style.size : fontSize, s.pixelsPerUnit);
        const bool bold = baseBold || run.style.bold;
        const bool italic = baseItalic || run.style.italic;
        const Pixel color = run.style.color.value_or(s.color);
        for (char32_t cp : DecodeUtf8(run.text)) {
            if (cp == '\r') {
                continue;
            }
            int advance = 0;
            // A line feed stays in the list as a marker for BreakLines and needs no glyph.
            if (cp != '\n') {
                advance = GlyphCache::Instance().Get(cp, px, bold, italic).advance;
            }
            items.push_back({cp, px, bold, italic, color, advance});
        }
    }
    return items;
}

// Returns at least one line, even for no items, and a line feed at the end adds an empty one.
std::vector<Line> BreakLines(const std::vector<Item>& items, bool wrap, int maxWidth) {
    std::vector<Line> lines(1);
    for (const Item& item : items) {
        Line* line = &lines.back();
        if (item.cp == '\n') {
            lines.emplace_back();
            continue;
        }
        // A space does not trigger a wrap, and an empty line takes its item whatever the width, so
        // a character wider than maxWidth still gets placed.
        if (wrap && !IsSpace(item.cp) && !line->items.empty() &&
            LineWidth(line->items) + item.advance > maxWidth) {
            // Break after the last opportunity in the line: a space, or either side of a
            // CJK character; else before this item.
            size_t breakAt = 0;  // items [0, breakAt) stay
            // Searching from the end makes the last opportunity win. With "ab cd" in the line and
            // "e" coming, k = 3 finds the space, so "ab" stays and "cd" is carried down to be
            // joined by "e".
            for (size_t k = line->items.size(); k > 0; --k) {
                const char32_t before = line->items[k - 1].cp;
                const char32_t after = k < line->items.size() ? line->items[k].cp : item.cp;
                if (IsSpace(before) || IsCjk(before) || IsCjk(after)) {
                    breakAt = k;
                    break;
                }
            }
            if (breakAt == 0) {
                breakAt = line->items.size();
            }
            std::vector<Item> carried(line->items.begin() + static_cast<long>(breakAt), line->items.end());
            line->items.resize(breakAt);
            while (!line->items.empty() && IsSpace(line->items.back().cp)) {
                line->items.pop_back();  // the space a line wraps at is not drawn
            }
            lines.emplace_back();
            // emplace_back may have moved the lines, so the old pointer must not be used any more.
            line = &lines.back();
            line->wrapped = true;
            for (const Item& c : carried) {
                if (!(line->items.empty() && IsSpace(c.cp))) {
                    line->items.push_back(c);
                }
            }
        }
        if (line->wrapped && line->items.empty() && IsSpace(item.cp)) {
            continue;  // a wrapped line does not start with the space it wrapped at
        }
        line->items.push_back(item);
    }
    for (Line& line : lines) {
        line.width = LineWidth(line.items);
    }
    return lines;
}

// The largest metrics among the sizes in a line: ascent sets the baseline, height the line's own
// extent and skip the step to the next line.
struct LineBox {
    int ascent = 0;
    int height = 0;
    int skip = 0;
};

LineBox MeasureLine(const Line& line, int basePixelSize) {
    LineBox box;
    auto take = [&box](int px) {
        const FontMetrics m = FontLibrary::Instance().Metrics(px);
        box.ascent = std::max(box.ascent, m.ascent);
        box.height = std::max(box.height, m.height);
        box.skip = std::max(box.skip, m.lineSkip);
    };
    // The base size always counts, so an empty line still has height and a line of smaller runs
    // does not shrink.
    take(basePixelSize);
    for (const Item& item : line.items) {
        if (item.pixelSize != basePixelSize) {
            take(item.pixelSize);
        }
    }
    return box;
}

// LayoutText steers its search for the best size by fits.
struct Attempt {
    TextLayoutResult result;
    bool fits = true;
};

Attempt Layout(const TextSettings& s, int fontSize) {
    Attempt attempt;
    TextLayoutResult& out = attempt.result;
    out.fontSize = fontSize;
    const float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 1.0f;
    const int rectW = static_cast<int>(std::lround(s.width * ppu));
    const int rectH = static_cast<int>(std::lround(s.height * ppu));
    const int basePx = ScaledSize(fontSize, ppu);
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    const std::vector<Line> lines = BreakLines(BuildItems(s, fontSize), wrap, std::max(rectW, 1));

    struct Shown {
        // Points into lines, which must stay alive and unchanged until the glyphs are placed.
        const Line* line;
        LineBox box;
        int top;
    };
    std::vector<Shown> shown;
    int top = 0;
    int blockHeight = 0;
    int widest = 0;
    for (const Line& line : lines) {
        const LineBox box = MeasureLine(line, basePx);
        const int bottom = top + box.height;
        // The first line is shown even when it is taller than the rectangle; a later one that does
        // not fit is dropped whole, with all lines after it.
        if (s.verticalOverflow == VerticalWrapMode::Truncate && !shown.empty() && bottom > rectH) {
            out.truncated = true;
            break;
        }
        shown.push_back({&line, box, top});
        blockHeight = bottom;
        widest = std::max(widest, line.width);
        // Spacing scales the step between lines, not the last line's height: two lines of height
        // 22 and skip 24 at spacing 1.5 have tops 0 and 36, and the block is 58 high.
        top += static_cast<int>(std::lround(static_cast<float>(box.skip) * s.lineSpacing));
    }
    // Width counts only when wrapping, where a single character can still be wider than the
    // rectangle.
    attempt.fits = !out.truncated && blockHeight <= rectH && (!wrap || widest <= rectW);

    // Relies on the enum running row by row: value 5 gives column 2 and row 1, so right and
    // middle.
    const int column = static_cast<int>(s.alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(s.alignment) / 3;     // 0 upper, 1 middle, 2 lower
    // A block taller than the rectangle gives a negative offset, so it sticks out at the top when
    // lower and at both ends when middle: 100 against 130 gives -15.
    const int blockY = row == 0 ? 0 : (row == 1 ? (rectH - blockHeight) / 2 : rectH - blockHeight);
    for (const Shown& sh : shown) {
        const int lineX =
            column == 0 ? 0 : (column == 1 ? (rectW - sh.line->width) / 2 : rectW - sh.line->width);
        int pen = lineX;
        for (const Item& item : sh.line->items) {
            // Smaller runs sit on the line's common baseline.
            const int ascent = FontLibrary::Instance().Metrics(item.pixelSize).ascent;
            // With a line ascent of 30, a run of ascent 20 starts 10 pixels lower and the
            // baselines meet.
            out.glyphs.push_back({item.cp, item.pixelSize, item.bold, item.italic, item.color, pen,
                                  blockY + sh.top + sh.box.ascent - ascent});
            pen += item.advance;
        }
    }
    out.lineCount = static_cast<int>(shown.size());
    out.width = static_cast<float>(widest) / ppu;
    out.height = static_cast<float>(blockHeight) / ppu;
    return attempt;
}

}  // namespace

// Different settings can share a hash, so a match does not prove them equal. A new setting that
// affects the layout has to be mixed in here, or settings that differ only in it will hash alike.
size_t HashTextSettings(const TextSettings& s) {
    size_t h = std::hash<std::string>{}(s.text);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(static_cast<size_t>(s.richText));
    mix(static_cast<size_t>(s.fontSize));
    mix(static_cast<size_t>(s.fontStyle));
    mix((static_cast<size_t>(s.color.r) << 24) | (static_cast<size_t>(s.color.g) << 16) |
        (static_cast<size_t>(s.color.b) << 8) | s.color.a);
    mix(static_cast<size_t>(s.alignment));
    mix(static_cast<size_t>(s.horizontalOverflow) * 2 + static_cast<size_t>(s.verticalOverflow));
    mix(std::hash<float>{}(s.lineSpacing));
    mix(static_cast<size_t>(s.bestFit) + (static_cast<size_t>(s.minSize) << 1) +
        (static_cast<size_t>(s.maxSize) << 12));
    mix(std::hash<float>{}(s.width));
    mix(std::hash<float>{}(s.height));
    mix(std::hash<float>{}(s.pixelsPerUnit));
    return h;
}

TextLayoutResult LayoutText(const TextSettings& settings) {
    if (!settings.bestFit) {
        return Layout(settings, settings.fontSize).result;
    }
    // Largest size in [minSize, maxSize] that fits; the smallest when none does.
    int lo = std::max(1, std::min(settings.minSize, settings.maxSize));
    // Swapped bounds collapse to one size: minSize 40 with maxSize 20 gives 20 for both ends.
    int hi = std::max(lo, settings.maxSize);
    Attempt best = Layout(settings, lo);
    while (lo < hi) {
        // Rounding up keeps mid above lo, so lo = mid makes progress; with 20 and 21, rounding
        // down would try 20 forever. The search relies on smaller sizes fitting whenever a larger
        // one does.
        const int mid = (lo + hi + 1) / 2;
        Attempt a = Layout(settings, mid);
        if (a.fits) {
            lo = mid;
            best = std::move(a);
        } else {
            hi = mid - 1;
        }
    }
    return best.result;
}

// The width comes from a pass without wrapping, so it is what the text would take on unbroken
// lines. The height comes from a second pass that keeps the caller's wrap mode and so depends on
// settings.width. Both use fontSize, ignore best fit and cut nothing off.
TextExtent MeasureText(const TextSettings& settings) {
    TextSettings unwrapped = settings;
    unwrapped.horizontalOverflow = HorizontalWrapMode::Overflow;
    unwrapped.verticalOverflow = VerticalWrapMode::Overflow;
    unwrapped.bestFit = false;
    TextExtent extent;
    extent.width = Layout(unwrapped, settings.fontSize).result.width;
    TextSettings wrapped = unwrapped;
    wrapped.horizontalOverflow = settings.horizontalOverflow;
    extent.height = Layout(wrapped, settings.fontSize).result.height;
    return extent;
}

}  // namespace Engine
