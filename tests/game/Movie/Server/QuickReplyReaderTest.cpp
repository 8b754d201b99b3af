#include "game/Movie/Server/QuickReplyReader.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using Movie::Server::QuickReadReply;
using Movie::Server::ServerResponseEncrypt;

// What the general JSON reader makes of a text (none when it refuses it).
std::optional<ServerResponseEncrypt> GeneralRead(const std::string& text) {
    try {
        return nlohmann::ordered_json::parse(text).get<ServerResponseEncrypt>();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

TEST(QuickReplyReaderTest, TheServersRepliesAreReadAsTheGeneralReaderReadsThem) {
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

}  // namespace
