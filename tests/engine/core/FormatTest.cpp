/*
 * Compares Format, which fills numbered placeholders in the .NET style, with a table of expected
 * texts. A row keeps its call in a lambda, so calls with different argument types fit one
 * parameter type and run inside their own test. Malformed format strings are tested apart from the
 * table, since they throw FormatError instead of giving text.
 */
#include "engine/core/Format.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Engine {
namespace {

struct FormatCase {
    const char* name;
    std::function<std::string()> format;
    const char* expected;
};

class FormatTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTable, GivesTheExpectedText) {
    EXPECT_EQ(GetParam().format(), GetParam().expected);
}

// The variable arguments hold the format string and its values. The name becomes part of the
// test's name, so it must be unique in the table and use only letters, digits and underscores.
#define CASE(name, expected, ...)                          \
    FormatCase {                                           \
        name, [] { return Format(__VA_ARGS__); }, expected \
    }

// Some rows depend on how numbers are stored. 2.675f is really slightly less than 2.675 and gives
// 2.67, while 0.125 is exact, a true tie, and goes away from zero to 0.13. A result that rounds to
// zero loses its minus sign. Without a format a float shows up to 7 significant digits and a
// double up to 15. A positive alignment pads on the left, a negative one on the right.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatTable,
    ::testing::Values(
        CASE("indices", "b-a-b", "{1}-{0}-{1}", "a", "b"), CASE("leading_zero_index", "x", "{00}", "x"),
        CASE("escaped_braces", "{7}", "{{{0}}}", 7), CASE("d2", "05:09", "{0:D2}:{1:D2}", 5, 9),
        CASE("d2_longer", "123", "{0:D2}", 123), CASE("d2_negative", "-05", "{0:D2}", -5),
        CASE("custom_00_int", "07", "{0:00}", 7), CASE("money_two_decimals", "12.50", "{0:0.00}", 12.5f),
        CASE("money_zero", "0.00", "{0:0.00}", 0.0f), CASE("money_fen", "0.30", "{0:0.00}", 30 / 100.0f),
        CASE("float_below_its_decimal", "2.67", "{0:0.00}", 2.675f),
        CASE("double_tie_away_from_zero", "0.13", "{0:0.00}", 0.125),
        CASE("negative_tie", "-0.13", "{0:0.00}", -0.125),
        CASE("negative_rounds_to_zero", "0.00", "{0:0.00}", -0.001),
        CASE("carry_into_integer", "10.00", "{0:0.00}", 9.999),
        CASE("int_with_decimals", "5.00", "{0:0.00}", 5), CASE("optional_digits", "1.5", "{0:0.##}", 1.5),
        CASE("grouping", "1,234,567", "{0:#,##0}", 1234567), CASE("percent", "45%", "{0:0%}", 0.45),
        CASE("quoted_literal", "3 pts", "{0:0' pts'}", 3), CASE("general_float", "0.6", "{0}", 0.6f),
        CASE("general_float_two", "12.34", "{0}", 12.34f),
        CASE("general_float_seven_digits", "3.141593", "{0}", 3.14159265f),
        CASE("general_float_exponent", "1E+07", "{0}", 1e7f), CASE("general_double", "0.1", "{0}", 0.1),
        CASE("general_double_15", "3.14159265358979", "{0}", 3.14159265358979323),
        CASE("general_small", "1E-05", "{0}", 0.00001), CASE("integer_plain", "-42", "{0}", -42),
        CASE("unsigned", "18446744073709551615", "{0}", 18446744073709551615ull),
        CASE("fixed", "3.142", "{0:F3}", 3.14159), CASE("number", "1,234.50", "{0:N2}", 1234.5),
        CASE("hex", "ff", "{0:x}", 255), CASE("bool", "True", "{0}", true),
        CASE("string_ignores_format", "+0.30元", "+{0:00}元", std::string("0.30")),
        CASE("alignment", "[  ab][ab  ]", "[{0,4}][{0,-4}]", "ab"),
        CASE("chinese_literal", "连续3日登录获得红包!", "连续{0}日登录获得{1}!", 3, "红包")),
    [](const auto& param) { return std::string(param.param.name); });

#undef CASE

TEST(FormatTest, MalformedFormatsAreErrors) {
    // Indices start at 0, so with a single argument index 1 is already out of range.
    EXPECT_THROW(Format("{1}", 1), FormatError);
    EXPECT_THROW(Format("{0", 1), FormatError);
    EXPECT_THROW(Format("a}b"), FormatError);
    EXPECT_THROW(Format("{x}", 1), FormatError);
    // D takes whole numbers, so a double is refused rather than rounded.
    EXPECT_THROW(Format("{0:D2}", 1.5), FormatError);
    EXPECT_THROW(Format("{0:Q}", 1), FormatError);
}

}  // namespace
}  // namespace Engine
