#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Pixel.hpp"

namespace Engine {

// The style a run of text is drawn in. Unset fields inherit the text's own settings.
struct TextStyle {
    std::optional<Pixel> color;
    int size = 0;  // 0: the text's font size
    bool bold = false;
    bool italic = false;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// A piece of text in one style; may contain '\n'.
struct TextRun {
    std::string text;
    TextStyle style;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits markup into styled runs. Known tags: <b>, <i>, <size=N>, <color=V> with V one of
// #RRGGBB, #RRGGBBAA, their short forms #RGB, #RGBA, or a colour name (quotes allowed), each closed by its
// </tag>. Tags nest; a closing tag only closes the innermost open tag of its kind. Anything else that looks
// like a tag (unknown names, bad values, stray closers) is kept as text. Tags left open style the rest of the
// text. With `richText` false the whole input is one run.
std::vector<TextRun> ParseRichText(std::string_view markup, bool richText = true);

// "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" (hex, any case; a short form doubles each
// digit) or a name such as "red", "grey", "orange".
std::optional<Pixel> ParseColorValue(std::string_view value);

// The text without its recognised tags (what the player reads).
std::string StripRichText(std::string_view markup);

}  // namespace Engine
