/*
 * Checks the nesting scan that runs ahead of JSON parsing, then the two parse entry points built
 * around it. FindExcessJsonNesting returns the zero-based offset of the first bracket past the
 * limit, or npos. ParseJson reports such text as a parse_error, while ParseJsonOrDiscard returns a
 * discarded value.
 */
#include "engine/json/BoundedJson.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::FindExcessJsonNesting;

std::string Nested(int levels, char open = '[', char close = ']') {
    return std::string(static_cast<size_t>(levels), open) + std::string(static_cast<size_t>(levels), close);
}

TEST(BoundedJson, NestingIsCountedOutsideStringsOnly) {
    struct Case {
        std::string text;
        int limit;
        size_t expected;
    };
    // In {"a":[{"b":[1]}]} the brackets open at offsets 0, 5, 6 and 11, so with limit 3 the answer
    // is 11. The escaped quote row must stay inside its string, and the escaped backslash row must
    // leave it.
    const Case cases[] = {
        {Nested(3), 3, std::string::npos},
        {Nested(4), 3, 3},
        {R"({"a":[{"b":1}]})", 3, std::string::npos},
        {R"({"a":[{"b":[1]}]})", 3, 11},
        {R"(["[[[[", "{{{{"])", 1, std::string::npos},
        {R"(["\"[[[[", 1])", 1, std::string::npos},
        {R"(["\\", [[1]]])", 2, 8},
        {"[1],[2],[3]", 1, std::string::npos},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindExcessJsonNesting(c.text, c.limit), c.expected) << c.text;
    }
}

TEST(BoundedJson, TextNestedPastTheLimitIsAParseErrorAndNoTreeIsBuilt) {
    const std::string deep = Nested(100000);
    try {
        (void)Engine::ParseJson<nlohmann::ordered_json>(deep);
        FAIL() << "no error";
    } catch (const nlohmann::json::parse_error& e) {
        EXPECT_EQ(e.id, 101);
        // The library counts bytes from 1, so 65 is the bracket at offset 64.
        EXPECT_EQ(e.byte, 65u);
    }
    EXPECT_TRUE(Engine::ParseJsonOrDiscard(deep).is_discarded());
    EXPECT_TRUE(Engine::ParseJsonOrDiscard(Nested(100000, '{', '}')).is_discarded());
}

TEST(BoundedJson, CommentsCanHideNeitherQuotesNorBracketsFromTheNestingCheck) {
    // Read with comments allowed, a quote in a comment must not start a string in which
    // the real brackets that follow would go uncounted.
    const std::string deep = "/* \" */ " + Nested(100000) + " // \"";
    // The leading comment and its space take offsets 0 to 7, so the fourth real bracket is at 11.
    EXPECT_EQ(FindExcessJsonNesting(deep, 3, /*comments=*/true), 11u);
    EXPECT_EQ(FindExcessJsonNesting("// [[[[\n[1] /* {{{{ */", 1, true), std::string::npos);
    EXPECT_EQ(FindExcessJsonNesting("/* unterminated [[[[", 1, true), std::string::npos);
    EXPECT_THROW((void)Engine::ParseJson(deep, /*ignoreComments=*/true), nlohmann::json::parse_error);
}

TEST(BoundedJson, ANumberBeyondADoubleIsAParseErrorAtItsPlace) {
    for (const bool comments : {false, true}) {
        try {
            (void)Engine::ParseJson<nlohmann::ordered_json>(R"({"a": [1, 1e309]})", comments);
            FAIL() << "no error";
        } catch (const nlohmann::json::parse_error& e) {
            EXPECT_EQ(e.id, 101);
            // The number fills offsets 10 to 14; counted from 1, its last character is byte 15.
            EXPECT_EQ(e.byte, 15u);
        }
    }
    EXPECT_TRUE(Engine::ParseJsonOrDiscard("[-1e400]").is_discarded());
}

TEST(BoundedJson, TextWithinTheLimitParsesAsUsual) {
    const std::string atLimit = Nested(Engine::kMaxJsonDepth);
    EXPECT_EQ(Engine::ParseJson(atLimit).size(), 1u);
    // A plain json would sort the keys and begin with "a".
    EXPECT_EQ(Engine::ParseJson<nlohmann::ordered_json>(R"({"b":1,"a":2})").begin().key(), "b");
    EXPECT_EQ(Engine::ParseJson("{/* note */ \"a\": 1}", /*ignoreComments=*/true)["a"], 1);
    EXPECT_THROW((void)Engine::ParseJson("{\"a\":"), nlohmann::json::parse_error);
    EXPECT_TRUE(Engine::ParseJsonOrDiscard("{\"a\":").is_discarded());
}

}  // namespace
