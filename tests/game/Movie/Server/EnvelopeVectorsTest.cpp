/*
 * Holds the client's message format to a set of shared vectors: AES payloads, URL-safe Base64,
 * signed request bodies and the replies that come back. FixedIv pins the IV where a ciphertext or
 * body must match exactly. The reply tests pass text to ServerManager::ReadResponse and tell apart
 * its three endings: a record, a response without data, or an exception. LogCapture shows whether
 * an unreadable reply was logged and that its content was not.
 */
#include <gtest/gtest.h>

#include "engine/crypto/base64.h"
#include "game/Movie/Server/ServerEnvelope.hpp"
#include "game/OrlinFramework/JsonRecord.hpp"
#include "tests/game/LogCapture.hpp"
#include "tests/game/Movie/Server/ServerClientTestSupport.hpp"

namespace {

using Movie::Server::ServerEnvelope;
using ServerClientTesting::FixedIv;
using ServerClientTesting::Json;
using ServerClientTesting::ServerClientTest;
using ServerClientTesting::ServerManager;
using ServerClientTesting::Vectors;
using AESUtils = Movie::Server::ServerManager::AESUtils;
namespace Crypto = Engine::Crypto;

// The question record of the vectors' reply.
struct QuestionInfo {
    std::string question;
    std::string point;
    std::string video_url;
    std::vector<std::string> error_answers;
    std::string right_answer;
};
// The member names serve as the JSON keys too, so renaming one changes what is read from a reply.
MQ_JSON_RECORD(QuestionInfo, question, point, video_url, error_answers, right_answer)
struct QuestionReply {
    QuestionInfo current_question_info;
};
// Nests the question under its own key, giving {"current_question_info":{...}} as the plaintext of
// a reply's data.
MQ_JSON_RECORD(QuestionReply, current_question_info)

TEST(EnvelopeVectors, PayloadsEncryptAndDecryptAsTheVectorsSay) {
    const std::string key = Vectors()["payload_key"];
    for (const Json& v : Vectors()["aes"]) {
        // Lives for one turn of the loop and gives this vector's IV to the encryption. With a
        // fresh IV the ciphertext could not equal a recorded one.
        FixedIv iv(v["iv_hex"]);
        EXPECT_EQ(AESUtils::AesEncrypt(v["plaintext"].get<std::string>(), key), v["ciphertext_b64url"]);
        EXPECT_EQ(AESUtils::AesDecrypt(v["ciphertext_b64url"].get<std::string>(), key), v["plaintext"]);
    }
    // Empty input gives no value in either direction, not an empty string, so a caller has to test
    // the result before using it.
    EXPECT_EQ(AESUtils::AesEncrypt("", key), std::nullopt);
    EXPECT_EQ(AESUtils::AesDecrypt("", key), std::nullopt);
}

TEST(EnvelopeVectors, TheSamePayloadEncryptsDifferentlyEachTimeAndDecryptsTheSame) {
    const std::string key = Vectors()["payload_key"];
    // No FixedIv here: the two ciphertexts of one text must differ, yet both must decrypt without
    // the caller passing an IV.
    const auto first = AESUtils::AesEncrypt("{\"a\":1}", key);
    const auto second = AESUtils::AesEncrypt("{\"a\":1}", key);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(AESUtils::AesDecrypt(*first, key), "{\"a\":1}");
    EXPECT_EQ(AESUtils::AesDecrypt(*second, key), "{\"a\":1}");
}

TEST(EnvelopeVectors, UrlSafeBase64DropsAndRestoresThePadding) {
    for (const Json& v : Vectors()["base64url"]) {
        const Crypto::Bytes bytes = Crypto::HexDecode(v["bytes_hex"].get<std::string>());
        const std::string text = v["b64url"];
        EXPECT_EQ(AESUtils::ToBase64StringURLSafe(bytes), text);
        // Lengths 4k+2 and 4k+3 get two or one "=" back before decoding.
        EXPECT_EQ(AESUtils::FromBase64StringURLSafe(text), bytes) << text;
        // The standard form keeps its padding: the single byte 0x61 is "YQ==" here and "YQ" in the
        // URL-safe form.
        EXPECT_EQ(Crypto::Base64Encode(bytes), v["standard"]);
    }
    // "YWJj" is a complete group and the "Z" left over carries only 6 bits, less than one byte, so
    // no padding can complete it.
    EXPECT_THROW(AESUtils::FromBase64StringURLSafe("YWJjZ"),
                 Crypto::CryptoError);  // 4k+1: no encoder writes it
    // A character outside the alphabet is an error and is not skipped.
    EXPECT_THROW(AESUtils::FromBase64StringURLSafe("YW*j"), Crypto::CryptoError);
}

TEST(EnvelopeVectors, RequestEnvelopesMatchTheVectorsByteForByte) {
    for (const Json& v : Vectors()["requests"]) {
        FixedIv iv(v["iv_hex"]);
        const std::string token = v["token"];
        // The plaintext is checked before the sealed body, so a failure shows whether the payload
        // text or the encryption and signing went wrong.
        EXPECT_EQ(ServerEnvelope::PayloadText(v["record"], token), v["payload_text"]);
        const std::string body = ServerEnvelope::RequestBody(v["record"], token, v["t"],
                                                             Vectors()["signing_salt"].get<std::string>(),
                                                             Vectors()["payload_key"].get<std::string>());
        // Comparing parsed values points at the field that differs. The text comparison after it
        // also catches a change of layout, which parsing hides.
        EXPECT_EQ(Json::parse(body), v["body"]);
        EXPECT_EQ(body, v["body"].dump(2));  // t, sign, params, indented as the JSON writer does
    }
}

TEST(EnvelopeVectors, ARecordThatIsNotAnObjectOrCarriesItsOwnVersionIsRefused) {
    // The payload adds version and token itself, so a record must be an object and may bring
    // neither key. Even a version given as a plain string is refused, not overwritten.
    EXPECT_THROW(ServerEnvelope::PayloadText(Json::array({1}), ""), std::invalid_argument);
    EXPECT_THROW(ServerEnvelope::PayloadText(Json{{"version", "2"}}, ""), std::invalid_argument);
    EXPECT_THROW(ServerEnvelope::PayloadText(Json{{"token", "forged"}}, ""), std::invalid_argument);
}

TEST_F(ServerClientTest, TheVectorsReplyDecodesIntoItsRecord) {
    const Json& v = Vectors()["replies"][0];
    const auto response = ServerManager::ReadResponse<QuestionReply>(v["text"]);
    EXPECT_EQ(response.code, 0);
    EXPECT_EQ(response.message, "ok");
    ASSERT_TRUE(response.data.has_value());
    // Turns the record back into JSON, which compares all its fields with the vector in one go.
    EXPECT_EQ(Json(*response.data), v["data"]);
    EXPECT_EQ(response.data->current_question_info.error_answers.size(), 3u);
}

TEST_F(ServerClientTest, RepliesWithoutDataOrUnreadableOnesCarryNoData) {
    GameTesting::LogCapture log;
    struct Case {
        const char* text;
        int code;
        const char* message;
        bool logged;
    };
    // An unreadable reply leaves code 0 and an empty message, just like {"code":0}, and only the
    // log entry sets them apart. In the last row the code is a string, so the whole reply is
    // dropped, its "ok" included.
    const Case cases[] = {
        {R"({"code":1001,"message":"no such device"})", 1001, "no such device", false},
        {R"({"code":0,"message":"ok","data":null})", 0, "ok", false},
        {R"({"code":0})", 0, "", false},
        {"", 0, "", true},
        {"<html>bad gateway</html>", 0, "", true},
        {R"([{"code":0}])", 0, "", true},
        {R"({"code":"0","message":"ok"})", 0, "", true},
    };
    for (const Case& c : cases) {
        // Each row counts its own errors, so entries of the row before must go.
        log.Clear();
        const auto response = ServerManager::ReadResponse<QuestionReply>(c.text);
        EXPECT_EQ(response.code, c.code) << c.text;
        EXPECT_EQ(response.message, c.message) << c.text;
        EXPECT_FALSE(response.data.has_value()) << c.text;
        EXPECT_EQ(log.Errors().size(), c.logged ? 1u : 0u) << c.text << "\n" << log.All();
        // With code 0 the data is owed, and both helpers throw when it is missing. With another
        // code, such as 1001, PlainData returns an empty value instead.
        if (c.code == 0) {
            EXPECT_THROW(Movie::Server::RequireData(response, "/api/quiz/questions"),
                         Movie::Server::MissingDataException);
            EXPECT_THROW(Movie::Server::PlainData(response, "/api/quiz/questions"),
                         Movie::Server::MissingDataException);
        } else {
            EXPECT_EQ(Movie::Server::PlainData(response, "/api/quiz/questions"), std::nullopt);
        }
    }
}

TEST_F(ServerClientTest, DataWhosePlaintextIsNotTheRecordIsLoggedWithoutItsContent) {
    GameTesting::LogCapture log;
    FixedIv iv("a1b2c3d4e5f60718293a4b5c6d7e8f90");
    const std::string key = Vectors()["payload_key"];
    // Cut short: not JSON. The reader's message would quote the text, token and all.
    const std::string notJson = R"({"token":"tok-secret-2")";
    // The envelope is valid and decrypts well, so the failure lies in the plaintext alone.
    const Json broken = {{"code", 0}, {"message", ""}, {"data", *AESUtils::AesEncrypt(notJson, key)}};
    EXPECT_FALSE(ServerManager::ReadResponse<QuestionReply>(broken.dump()).data.has_value());
    EXPECT_EQ(log.Errors().size(), 1u) << log.All();
    EXPECT_EQ(log.All().find("tok-secret"), std::string::npos) << log.All();
    // A field of the wrong type is an unreadable record, logged without the value.
    log.Clear();
    // The question should be text. The long number is easy to search for in the log, where it must
    // not appear.
    const std::string typed = R"({"current_question_info":{"question":12345678}})";
    const Json reply = {{"code", 0}, {"message", ""}, {"data", *AESUtils::AesEncrypt(typed, key)}};
    const auto response = ServerManager::ReadResponse<QuestionReply>(reply.dump());
    EXPECT_FALSE(response.data.has_value());
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.All().find("12345678"), std::string::npos) << log.All();
}

TEST_F(ServerClientTest, RepliesNestedTooDeepCarryNoDataAndHarmNothing) {
    GameTesting::LogCapture log;
    FixedIv iv("a1b2c3d4e5f60718293a4b5c6d7e8f90");
    const std::string key = Vectors()["payload_key"];
    // 100000 arrays inside each other. A parser that calls itself once per level could run out of
    // stack here.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string deepRecord = R"({"current_question_info":)" + deep + "}";
    const Json sealed = {{"code", 0}, {"message", ""}, {"data", *AESUtils::AesEncrypt(deepRecord, key)}};
    EXPECT_FALSE(ServerManager::ReadResponse<QuestionReply>(sealed.dump()).data.has_value());
    // Now the depth is in the outer reply, in a field that the record does not use. With the
    // sealed one above that makes two logged errors.
    const std::string deepOuter = R"({"code":0,"message":"","extra":)" + deep + "}";
    EXPECT_FALSE(ServerManager::ReadResponse<QuestionReply>(deepOuter).data.has_value());
    EXPECT_EQ(log.Errors().size(), 2u) << log.All();
}

TEST_F(ServerClientTest, DataThatCannotBeDecryptedFailsTheCall) {
    // Unlike a plaintext that cannot be read, which is only logged, data that fails to decrypt
    // throws. "@@@@" is not Base64, and "YWJjZA" decodes to the 4 bytes "abcd", where an AES IV
    // takes 16.
    EXPECT_THROW(ServerManager::ReadResponse<QuestionReply>(R"({"code":0,"message":"","data":"@@@@"})"),
                 std::runtime_error);
    EXPECT_THROW(ServerManager::ReadResponse<QuestionReply>(R"({"code":0,"message":"","data":"YWJjZA"})"),
                 std::runtime_error);  // too short to hold an IV
}

TEST_F(ServerClientTest, Code400IsAForbiddenExceptionWithTheServersMessage) {
    // Caught by hand because the message has to be checked as well. Code 400 throws, whereas a
    // code such as 1001 is returned in the response.
    try {
        (void)ServerManager::ReadResponse<QuestionReply>(R"({"code":400,"message":"bad sign"})");
        FAIL() << "no exception";
    } catch (const Movie::Server::ForbiddenException& e) {
        EXPECT_EQ(e.message, "bad sign");
    }
}

TEST_F(ServerClientTest, TheAuxiliaryEncodersFollowTheirVectors) {
    const Json& token = Vectors()["create_token"];
    EXPECT_EQ(ServerManager::CreateToken(token["params"]), token["expected"]);
    for (const Json& v : Vectors()["md5"]) {
        EXPECT_EQ(ServerManager::GetMd5Hash(v["input"].get<std::string>()), v["hex"]);
    }
    // The fields keep the order in which they were given, b before a, the space becomes "+", and
    // the token is appended last as digest.
    const Ostra::WebForm form = ServerManager::CreateForm(Json{{"b", "x y"}, {"a", 2}}, "secret-token");
    EXPECT_EQ(form.Encode(), "b=x+y&a=2&digest=secret-token");
    // This decoder expects Base64 text written backwards, so the test encodes the reply and hands
    // it over reversed.
    const std::string encoded = Crypto::Base64Encode(Crypto::AsBytes("服务器 reply"));
    EXPECT_EQ(ServerManager::DncodeServerResponse(std::string(encoded.rbegin(), encoded.rend())),
              "服务器 reply");
    EXPECT_THROW(ServerManager::DncodeServerResponse("not base64!"), Crypto::CryptoError);
}

}  // namespace
