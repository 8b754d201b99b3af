/*
 * Turns tag markup into runs of styled text, and colour values into pixels. ParseRichText scans
 * from left to right, hands what stands between '<' and '>' to ParseTag, and keeps a current style
 * plus a stack of styles to return to. Text is copied only when a tag takes effect or the input
 * ends, so a rejected tag simply stays part of the text around it. StripRichText runs the same
 * scan, so both agree on what counts as a tag.
 */
#include "engine/render/RichText.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace Engine {

namespace {

struct NamedColor {
    std::string_view name;
    Pixel value;
};

// Names must be lower case, because ParseColorValue lowers its input before comparing. The array
// size must equal the number of entries: a spare one would have an empty name and match an empty
// value.
constexpr std::array<NamedColor, 23> kColorNames{{
    {"aqua", {0, 255, 255, 255}},    {"black", {0, 0, 0, 255}},           {"blue", {0, 0, 255, 255}},
    {"brown", {165, 42, 42, 255}},   {"cyan", {0, 255, 255, 255}},        {"darkblue", {0, 0, 160, 255}},
    {"fuchsia", {255, 0, 255, 255}}, {"green", {0, 128, 0, 255}},         {"grey", {128, 128, 128, 255}},
    {"gray", {128, 128, 128, 255}},  {"lightblue", {173, 216, 230, 255}}, {"lime", {0, 255, 0, 255}},
    {"magenta", {255, 0, 255, 255}}, {"maroon", {128, 0, 0, 255}},        {"navy", {0, 0, 128, 255}},
    {"olive", {128, 128, 0, 255}},   {"orange", {255, 165, 0, 255}},      {"purple", {128, 0, 128, 255}},
    {"red", {255, 0, 0, 255}},       {"silver", {192, 192, 192, 255}},    {"teal", {0, 128, 128, 255}},
    {"white", {255, 255, 255, 255}}, {"yellow", {255, 255, 0, 255}},
}};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes of non-ASCII text can be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view Unquote(std::string_view v) {
    // The size check keeps a lone quote from counting as both ends. Mismatched quotes are left in
    // place, so the value then fails to parse.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

enum class TagKind { Bold, Italic, Size, Color };

struct OpenTag {
    TagKind kind;
    // The whole style is saved, not just the field the tag changes, so closing needs no knowledge
    // of the tag's kind.
    TextStyle before;  // style to restore when this tag closes
};

// A tag recognised at some position: either an opener with the style it sets or a closer.
struct Tag {
    bool closing = false;
    TagKind kind = TagKind::Bold;
    int size = 0;
    Pixel color;
};

// Takes the text between the angle brackets and splits it at the first '='. Spaces are not
// trimmed, so "b " is unknown. Closers must carry no value, and nullopt tells ParseRichText to
// keep the tag as text.
std::optional<Tag> ParseTag(std::string_view body) {
    Tag tag;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    const auto eq = body.find('=');
    // Without '=' eq is npos, and substr then takes the whole body as the name.
    const std::string name = Lower(body.substr(0, eq));
    const std::string_view value =
        eq == std::string_view::npos ? std::string_view{} : Unquote(body.substr(eq + 1));
    const bool hasValue = eq != std::string_view::npos;
    if (name == "b" || name == "i") {
        if (hasValue) {
            return std::nullopt;
        }
        tag.kind = name == "b" ? TagKind::Bold : TagKind::Italic;
        return tag;
    }
    if (name == "size") {
        tag.kind = TagKind::Size;
        if (tag.closing) {
            return hasValue ? std::nullopt : std::optional<Tag>(tag);
        }
        int n = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        // The end check rejects trailing characters such as "12px". Zero is refused because
        // TextStyle uses size 0 for the text's own font size.
        if (!hasValue || ec != std::errc() || end != value.data() + value.size() || n <= 0 || n > 1000) {
            return std::nullopt;
        }
        tag.size = n;
        return tag;
    }
    if (name == "color") {
        tag.kind = TagKind::Color;
        if (tag.closing) {
            return hasValue ? std::nullopt : std::optional<Tag>(tag);
        }
        auto color = ParseColorValue(value);
        if (!hasValue || !color) {
            return std::nullopt;
        }
        tag.color = *color;
        return tag;
    }
    return std::nullopt;
}

// Merges with the previous run when the styles are equal, so "a<b></b>b" gives the single run
// "ab": the empty bold piece is dropped and the second letter joins the first.
void Append(std::vector<TextRun>& runs, std::string_view text, const TextStyle& style) {
    if (text.empty()) {
        return;
    }
    if (!runs.empty() && runs.back().style == style) {
        runs.back().text.append(text);
    } else {
        runs.push_back({std::string(text), style});
    }
}

}  // namespace

std::optional<Pixel> ParseColorValue(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        // #RGB and #RGBA are the short forms of #RRGGBB and #RRGGBBAA: each digit doubled.
        const bool shortForm = hex.size() == 3 || hex.size() == 4;
        if (!shortForm && hex.size() != 6 && hex.size() != 8) {
            return std::nullopt;
        }
        const size_t digits = shortForm ? 1 : 2;
        // Alpha starts opaque and is overwritten only when the value has a fourth channel.
        uint8_t channels[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < hex.size(); i += digits) {
            unsigned channel = 0;
            const auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + digits, channel, 16);
            // from_chars stops at the first non-hex character, so "1g" would pass as 1 without the
            // end check.
            if (ec != std::errc() || end != hex.data() + i + digits) {
                return std::nullopt;
            }
            // Multiplying by 17 repeats a hex digit: 8 becomes 136, which is 0x88, so "#f80" gives
            // 255, 136, 0 with alpha 255.
            channels[i / digits] = static_cast<uint8_t>(shortForm ? channel * 17 : channel);
        }
        return Pixel{channels[0], channels[1], channels[2], channels[3]};
    }
    const std::string name = Lower(value);
    for (const auto& named : kColorNames) {
        if (named.name == name) {
            return named.value;
        }
    }
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view markup, bool richText) {
    std::vector<TextRun> runs;
    if (!richText) {
        Append(runs, markup, {});
        return runs;
    }
    TextStyle style;
    std::vector<OpenTag> open;
    // Start of the text not yet copied to a run; it moves only when a tag is consumed.
    size_t textStart = 0;
    size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] != '<') {
            ++i;
            continue;
        }
        const size_t close = markup.find('>', i + 1);
        const size_t nextOpen = markup.find('<', i + 1);
        // In "a < b <i>c</i>" the first '<' meets another '<' before any '>', so it stays text and
        // the scan still finds the <i>.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            ++i;  // not a tag: '<' stays as text
            continue;
        }
        const auto tag = ParseTag(markup.substr(i + 1, close - i - 1));
        bool consumed = false;
        if (tag && !tag->closing) {
            // The pending text must be flushed before the style changes, or it would take on the
            // new tag's style.
            Append(runs, markup.substr(textStart, i - textStart), style);
            open.push_back({tag->kind, style});
            switch (tag->kind) {
                case TagKind::Bold:
                    style.bold = true;
                    break;
                case TagKind::Italic:
                    style.italic = true;
                    break;
                case TagKind::Size:
                    style.size = tag->size;
                    break;
                case TagKind::Color:
                    style.color = tag->color;
                    break;
            }
            consumed = true;
        } else if (tag && !open.empty() && open.back().kind == tag->kind) {
            // Reached only when the closer matches the innermost open tag. In "<b><i>x</b>" the
            // italic tag is innermost, so "</b>" is kept as text and both styles stay on.
            Append(runs, markup.substr(textStart, i - textStart), style);
            style = open.back().before;
            open.pop_back();
            consumed = true;
        }
        if (consumed) {
            i = close + 1;
            textStart = i;
        } else {
            // textStart stays where it was, so the tag's characters go out with the next flush.
            i = close + 1;  // unknown or stray tag: shown as written
        }
    }
    // Copies the tail in the current style, which is how tags left open reach the end of the text.
    Append(runs, markup.substr(textStart), style);
    return runs;
}

std::string StripRichText(std::string_view markup) {
    std::string out;
    for (const auto& run : ParseRichText(markup)) {
        out += run.text;
    }
    return out;
}

}  // namespace Engine
