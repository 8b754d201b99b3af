/*
 * Checks how marked-up text is split into styled runs, how colour values are read and how tags are
 * stripped. Most of the parsing rules sit in one table that pairs markup with the runs it must
 * give, and a single loop sends each row through ParseRichText and compares text and style run by
 * run. The remaining tests call ParseColorValue and StripRichText directly.
 */
#include <gtest/gtest.h>

#include "engine/render/RichText.hpp"

namespace Engine {
namespace {

// The defaults describe unstyled text: no colour, size 0, neither bold nor italic. A row therefore
// states only what its tags change, but the arguments are positional, so a bold run has to pass
// std::nullopt and 0 first.
struct Expected {
    Expected(std::string t, std::optional<Pixel> c = std::nullopt, int s = 0, bool b = false, bool i = false)
        : text(std::move(t)), color(c), size(s), bold(b), italic(i) {}
    std::string text;
    std::optional<Pixel> color;
    int size;
    bool bold;
    bool italic;
};

struct Case {
    const char* markup;
    std::vector<Expected> runs;
};

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kYellow{255, 255, 0, 255};
constexpr Pixel kGrey{128, 128, 128, 255};
constexpr Pixel kOrange{255, 165, 0, 255};

TEST(RichText, ParsesMarkupIntoStyledRuns) {
    const std::vector<Case> cases = {
        {"plain", {{"plain"}}},
        {"<color=#FF0000>red</color> rest", {{"red", kRed}, {" rest"}}},
        {"<color=#ff000080>half</color>", {{"half", Pixel{255, 0, 0, 128}}}},
        {"<color=yellow>12.5</color>元", {{"12.5", kYellow}, {"元"}}},
        {"<color=grey>g</color><color=orange>o</color>", {{"g", kGrey}, {"o", kOrange}}},
        {"<color=\"#FF0000\">q</color>", {{"q", kRed}}},
        {"<b>bold <i>both</i></b>",
         {{"bold ", std::nullopt, 0, true}, {"both", std::nullopt, 0, true, true}}},
        {"<size=40>big<size=20>small</size>big</size>",
         {{"big", std::nullopt, 40}, {"small", std::nullopt, 20}, {"big", std::nullopt, 40}}},
        {"<color=red><size=30>a</size>b</color>", {{"a", kRed, 30}, {"b", kRed}}},
        {"line1\nline2", {{"line1\nline2"}}},
        // Unknown tags, bad values and stray closers are shown as written.
        {"<u>x</u>", {{"<u>x</u>"}}},
        {"<color=nocolor>x</color>", {{"<color=nocolor>x</color>"}}},
        {"<color=#12345>x</color>", {{"<color=#12345>x</color>"}}},
        {"<size=abc>x</size>", {{"<size=abc>x</size>"}}},
        {"x</b>", {{"x</b>"}}},
        {"a < b > c", {{"a < b > c"}}},
        {"<b>open to the end", {{"open to the end", std::nullopt, 0, true}}},
        // A closer only closes the innermost open tag of its kind.
        {"<b><i>x</b>y</i>z", {{"x</b>y", std::nullopt, 0, true, true}, {"z", std::nullopt, 0, true}}},
    };
    for (const Case& c : cases) {
        // The rows share the same checks, so the markup is added to each failure message to tell
        // which row broke.
        SCOPED_TRACE(c.markup);
        const auto runs = ParseRichText(c.markup);
        // This has to stop the test on a mismatch, because the loop below indexes both lists with
        // the same i.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text);
            EXPECT_EQ(runs[i].style.color, c.runs[i].color);
            EXPECT_EQ(runs[i].style.size, c.runs[i].size);
            EXPECT_EQ(runs[i].style.bold, c.runs[i].bold);
            EXPECT_EQ(runs[i].style.italic, c.runs[i].italic);
        }
    }
}

TEST(RichText, WithRichTextOffTheMarkupIsTheText) {
    const auto runs = ParseRichText("<b>x</b>", false);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "<b>x</b>");
    EXPECT_FALSE(runs[0].style.bold);
}

TEST(RichText, ColourValuesAcceptHexAndNamesAndRejectTheRest) {
    // Six digits leave alpha at 255. Eight digits carry it in the last pair, so 40 below gives 4 *
    // 16 = 64.
    EXPECT_EQ(ParseColorValue("#00FF00"), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(ParseColorValue("#0000ff40"), (Pixel{0, 0, 255, 64}));
    EXPECT_EQ(ParseColorValue("White"), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(ParseColorValue("black"), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(ParseColorValue("purple"), (Pixel{128, 0, 128, 255}));
    // The name green stands for half-bright green, 128, unlike the full 255 that #00FF00 gives.
    EXPECT_EQ(ParseColorValue("green"), (Pixel{0, 128, 0, 255}));
    EXPECT_EQ(ParseColorValue("blue"), (Pixel{0, 0, 255, 255}));
    EXPECT_FALSE(ParseColorValue("#GG0000"));
    // The short forms double each digit: the game's texts write "<color=#fff>".
    EXPECT_EQ(ParseColorValue("#fff"), (Pixel{255, 255, 255, 255}));
    // F becomes FF = 255, 8 becomes 88 = 136 and 0 stays 0; the fourth digit is alpha.
    EXPECT_EQ(ParseColorValue("#F808"), (Pixel{255, 136, 0, 136}));
    // Five and two digits match none of the lengths accepted above, which are 3, 4, 6 and 8.
    EXPECT_FALSE(ParseColorValue("#FFFFF"));
    EXPECT_FALSE(ParseColorValue("#FF"));
    EXPECT_FALSE(ParseColorValue("chartreuse-ish"));
}

TEST(RichText, StrippingKeepsWhatThePlayerReads) {
    // Only tags the parser understands are removed. The u tag is shown to the player as written,
    // so it has to survive stripping too.
    EXPECT_EQ(StripRichText("<color=yellow>3</color>元<u>!</u>"), "3元<u>!</u>");
}

}  // namespace
}  // namespace Engine
