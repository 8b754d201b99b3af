/*
 * Checks that text can be revealed one visible character at a time without breaking its rich-text
 * tags. Recognised tags cost no characters, and a tag still open at the cut gets its closing tag.
 * TypedPrefix is driven from a table, and CountVisibleCharacters is checked against the same way
 * of counting.
 */
#include "engine/tween/TextTyping.hpp"

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct TypingCase {
    const char* text;
    // Counted in code points outside tags, so a three-byte UTF-8 character is one.
    size_t visible;
    const char* expected;
};

class TypedPrefixTest : public ::testing::TestWithParam<TypingCase> {};

TEST_P(TypedPrefixTest, ShowsCharactersAndKeepsTagsWhole) {
    EXPECT_EQ(TypedPrefix(GetParam().text, GetParam().visible), GetParam().expected);
}

// With 3 visible, a, b and c use up the count and the colour tag is closed although d is missing.
// Angle brackets that form no known tag are plain text and count.
INSTANTIATE_TEST_SUITE_P(
    Table, TypedPrefixTest,
    ::testing::Values(TypingCase{"ab<color=#FF0000>cd</color>e", 3, "ab<color=#FF0000>c</color>"},
                      TypingCase{"ab<color=#FF0000>cd</color>e", 4, "ab<color=#FF0000>cd</color>"},
                      TypingCase{"ab<color=#FF0000>cd</color>e", 0, ""},
                      TypingCase{"ab<color=#FF0000>cd</color>e", 5, "ab<color=#FF0000>cd</color>e"},
                      TypingCase{"<b><size=40>x</size>y</b>", 1, "<b><size=40>x</size></b>"},
                      TypingCase{"\xE4\xBD\xA0\xE5\xA5\xBD<i>\xE4\xB8\x96</i>", 3,
                                 "\xE4\xBD\xA0\xE5\xA5\xBD<i>\xE4\xB8\x96</i>"},
                      TypingCase{"\xE4\xBD\xA0\xE5\xA5\xBD<i>\xE4\xB8\x96\xE7\x95\x8C</i>", 3,
                                 "\xE4\xBD\xA0\xE5\xA5\xBD<i>\xE4\xB8\x96</i>"},
                      TypingCase{"a<3 b", 2, "a<"}, TypingCase{"<x>yz", 2, "<x"},
                      TypingCase{"line\nnext", 5, "line\n"}));

TEST(TextTypingTest, CountsCodePointsOutsideTags) {
    EXPECT_EQ(CountVisibleCharacters("ab<color=#FF0000>cd</color>e"), 5u);
    EXPECT_EQ(CountVisibleCharacters("\xE4\xBD\xA0<b>\xE5\xA5\xBD</b>"), 2u);
    // Without a value the tag is plain text: its 7 characters plus the x make 8.
    EXPECT_EQ(CountVisibleCharacters("<color>x"), 8u) << "a colour tag needs a value";
}

}  // namespace
}  // namespace Engine
