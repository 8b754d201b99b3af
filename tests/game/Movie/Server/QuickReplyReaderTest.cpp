/*
 * Holds QuickReadReply to being a shortcut for the general JSON reader: where it accepts a text it
 * must give the same code, message and data, and otherwise it gives none.
 * ServerEnvelope::ReadReply is then checked at the edges of the 32-bit code, where neither a
 * wrapped nor a rounded value may get through.
 */
#include "game/Movie/Server/QuickReplyReader.hpp"

#include "game/Movie/Server/ServerEnvelope.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using Movie::Server::QuickReadReply;
using Movie::Server::ServerResponseEncrypt;

// What the general JSON reader makes of a text (none when it refuses it).
std::optional<ServerResponseEncrypt> GeneralRead(const std::string& text) {
    // The caught base class covers syntax errors as well as the type and range errors of the
    // conversion, so both kinds of refusal come out as none.
    try {
        return nlohmann::ordered_json::parse(text).get<ServerResponseEncrypt>();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

TEST(QuickReplyReaderTest, TheServersRepliesAreReadAsTheGeneralReaderReadsThem) {
    // Covers missing fields, a null `data`, keys in another order and whitespace between tokens.
    // Nine digits always fit in 32 bits, as 999999999 is below 2147483647.
    const char* shapes[] = {
        R"({"code":0,"message":"ok","data":"AbC-_09xyz"})",
        R"({"code":20302,"message":"refused"})",
        R"({"code":-7,"message":"","data":null})",
        R"( { "data" : "QUJD" , "code" : 400 , "message" : "bad sign" } )",
        "{\n  \"code\": 1010,\n\t\"message\": \"bound\"\r\n}\n",
        R"({})",
        R"({"code":999999999})",
        R"({"code":-0})",
    };
    for (const char* text : shapes) {
        SCOPED_TRACE(text);
        const std::optional<ServerResponseEncrypt> quick = QuickReadReply(text);
        const std::optional<ServerResponseEncrypt> general = GeneralRead(text);
        ASSERT_TRUE(quick);
        ASSERT_TRUE(general);
        EXPECT_EQ(quick->code, general->code);
        EXPECT_EQ(quick->message, general->message);
        EXPECT_EQ(quick->data, general->data);
    }
}

// Everything outside the common shape is left to the general reader, valid JSON or not.
TEST(QuickReplyReaderTest, OtherTextsAreLeftToTheGeneralReader) {
    // Some of these are valid and would be read by the general reader: 1234567890 fits in 32 bits,
    // but its tenth digit is enough for the quick reader to pass it on. A repeated key is passed
    // on as well.
    const char* others[] = {
        "",
        "null",
        "[]",
        R"({"code":0,"message":"成功"})",          // UTF-8 beyond ASCII
        R"({"code":0,"message":"a\"b"})",          // an escape
        R"({"code":0,"message":"\u6210\u529f"})",  // an escape
        R"({"code":1.5})",
        R"({"code":1e3})",
        R"({"code":0123})",
        R"({"code":1234567890})",
        R"({"code":99999999999999999999})",
        R"({"code":"0"})",
        R"({"code":0,"code":1})",
        R"({"code":0,"extra":1})",
        R"({"data":{"nested":1}})",
        R"({"data":"abc)",
        R"({"code":0,})",
        R"({"code":0} trailing)",
        R"({"code":0}{})",
        R"({"code" 0})",
        "{\"message\":\"tab\there\"}",
    };
    for (const char* text : others) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(QuickReadReply(text));
    }
}

// A code that does not fit, or is not an integer at all, must not be read as some other
// code: 4294967296 wrapped to 0 would pass for success.
TEST(QuickReplyReaderTest, AReplyWhoseCodeIsNotA32BitIntegerIsUnreadableByEitherReader) {
    const std::string key(32, 'k');
    // The library's plain conversion to int would turn 400.9 into 400 and true into 1, so refusing
    // them takes explicit checks in the record's own reader.
    const char* hostile[] = {
        R"({"code":4294967296,"message":"x"})",
        R"({"code":4294967297})",
        R"({"code":-2147483649})",
        R"({"code":2147483648})",
        R"({"code":400.9})",
        R"({"code":1e300})",
        R"({"code":true})",
        R"({"code":"0"})",
        R"({"code":[0]})",
        R"({"code":0,"message":7})",
        R"({"code":0,"data":5})",
    };
    for (const char* text : hostile) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(GeneralRead(text));
        EXPECT_FALSE(Movie::Server::ServerEnvelope::ReadReply(text, key));
    }
    // The two ends of the 32-bit range must still be accepted, or the checks would be too strict.
    for (const char* text : {R"({"code":2147483647})", R"({"code":-2147483648})"}) {
        SCOPED_TRACE(text);
        const auto reply = Movie::Server::ServerEnvelope::ReadReply(text, key);
        ASSERT_TRUE(reply);
        // Cuts the digits out of the text: the prefix up to the colon is 8 characters and the
        // closing brace 1, so 19 - 9 leaves the 10 digits of 2147483647.
        EXPECT_EQ(std::to_string(reply->code), std::string(text).substr(8, std::string(text).size() - 9));
    }
}

}  // namespace
