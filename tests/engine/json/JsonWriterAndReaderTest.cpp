/*
 * Holds Engine's JSON writer and reader to the behaviour of nlohmann::json, with the library
 * itself as the reference. DumpJson must give the same text as dump(), and the parse functions
 * must accept the same texts, build equal trees and refuse the rest. The one intended difference
 * is the nesting limit, which the last test checks at its exact boundary.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/json/BoundedJson.hpp"
#include "engine/json/JsonWriter.hpp"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Every value is written exactly as the library writes it, compact and indented.
TEST(JsonWriter, WritesTheLibrarysTextForEveryKindOfValue) {
    const ordered_json values[] = {
        nullptr,
        true,
        0,
        -1,
        INT64_MIN,
        UINT64_MAX,
        0.1,
        -2.5e-300,
        1e300,
        std::numeric_limits<double>::quiet_NaN(),
        "",
        "plain",
        "quote \" backslash \\ slash / tab \t newline \n cr \r bs \b ff \f",
        std::string("nul \x00 unit \x1f del \x7f", 16),
        "中文 ünïcode 😀 \xe2\x80\xa8",
        ordered_json::object(),
        ordered_json::array(),
        {{"z", 1},
         {"a", {{"nested", ordered_json::array({1, "two", nullptr, 3.5})}}},
         {"empty", ordered_json::object()}},
        ordered_json::array({ordered_json::array(), ordered_json::array({ordered_json::object()}), "x"}),
        ordered_json::binary({1, 2, 3}),
    };
    for (const ordered_json& v : values) {
        // An indent of -1 gives one compact line, while 0 still breaks lines but adds no spaces.
        for (int indent : {-1, 0, 2, 4}) {
            EXPECT_EQ(Engine::DumpJson(v, indent), v.dump(indent)) << v.dump() << " indent " << indent;
            // Converting to json sorts the keys, so the writer is also run on the other object
            // type: z, a, empty becomes a, empty, z.
            const json unordered = v;
            EXPECT_EQ(Engine::DumpJson(unordered, indent), unordered.dump(indent)) << v.dump();
        }
    }
}

TEST(JsonWriter, ReportsTextThatIsNotUtf8AsTheLibraryDoes) {
    // In UTF-8 terms these are a byte that cannot occur, a sequence cut short, a surrogate, an
    // overlong form and a code point above U+10FFFF.
    for (const char* bad : {"\xff", "ab\xc3", "\xed\xa0\x80", "\xc0\xaf", "\xf4\x90\x80\x80"}) {
        const ordered_json v = {{"k", bad}};
        EXPECT_THROW(Engine::DumpJson(v, 2), json::type_error) << bad;
        // Keys take the same check as values, so the bad text is tried in both places.
        const ordered_json key = {{bad, 1}};
        EXPECT_THROW(Engine::DumpJson(key), json::type_error) << bad;
    }
}

// The fast reader and the library agree on every text: the same tree, or the same error.
TEST(JsonReader, ReadsTheSameTreesAndRefusesTheSameTextsAsTheLibrary) {
    // The integers one past the 64-bit ranges turn into floating point instead of failing. The
    // text with a zero byte is given its length, 8, because a plain literal would end at that
    // byte.
    const std::string texts[] = {
        R"({"code":0,"message":"ok","data":"abc-_"})",
        " \t\r\n{ \"a\" : [ 1 , -2 , 0 , -0 , 18446744073709551615 , -9223372036854775808 ] } \n",
        R"({"big":18446744073709551616,"neg":-9223372036854775809})",
        R"({"f":1.5,"e":1e3,"E":-2E-2})",
        R"({"s":"esc \" \\ \/ \b \f \n \r \t","u":"\u4e2d\ud83d\ude00"})",
        R"({"dup":1,"other":2,"dup":3})",
        "{\"utf8\":\"中文😀\"}",
        "[true,false,null,[],{},[[]],{\"a\":{}}]",
        "\"top\"",
        "42",
        "\xef\xbb\xbf{\"bom\":1}",
        // refused
        "",
        "   ",
        "{",
        "{\"a\":1,}",
        "[1,]",
        "[01]",
        "[-]",
        "[1.]",
        "{\"a\" 1}",
        "{a:1}",
        "[1] [2]",
        "\"ctl \x01\"",
        "\"bad \xff\"",
        "\"cut \xe4\xb8\"",
        "\"\\x\"",
        "\"unterminated",
        "tru",
        "nul",
        "[1,2",
        std::string("[\"nul\x00\"]", 8),
        "/* c */ 1",
    };
    for (const std::string& text : texts) {
        const ordered_json fast = Engine::ParseJsonOrDiscard<ordered_json>(text);
        // No callback and exceptions off: a refused text comes back as a discarded value.
        const ordered_json library = ordered_json::parse(text, nullptr, false);
        ASSERT_EQ(fast.is_discarded(), library.is_discarded()) << text;
        if (!library.is_discarded()) {
            EXPECT_EQ(fast, library) << text;
            // Equality lets 1000 and 1000.0 match, so the dumped text is compared as well.
            EXPECT_EQ(fast.dump(), library.dump()) << text;  // the same key order and number kinds
            const json unordered = Engine::ParseJson<json>(text);
            EXPECT_EQ(unordered, json::parse(text)) << text;
        } else {
            EXPECT_THROW(Engine::ParseJson<ordered_json>(text), json::parse_error) << text;
        }
    }
}

TEST(JsonReader, StillRefusesNestingPastTheLimitBeforeBuildingATree) {
    const std::string deep =
        std::string(Engine::kMaxJsonDepth + 1, '[') + std::string(Engine::kMaxJsonDepth + 1, ']');
    // The brackets are balanced and the library would accept them, so this refusal comes from
    // Engine's own limit.
    EXPECT_THROW(Engine::ParseJson<ordered_json>(deep), json::parse_error);
    EXPECT_TRUE(Engine::ParseJsonOrDiscard<json>(deep).is_discarded());
    const std::string limit =
        std::string(Engine::kMaxJsonDepth, '[') + std::string(Engine::kMaxJsonDepth, ']');
    EXPECT_EQ(Engine::ParseJson<json>(limit), json::parse(limit));
}

}  // namespace
