/*
 * Checks EnvelopeCodec against stored vectors in both directions: what it seals with a fixed IV
 * must equal the stored request or reply, and the stored ones must open to their original
 * contents. The codec under test takes its salt and key from those same vectors, and the IV is
 * passed in by pointer so that sealing gives repeatable output. The last tests cover replies that
 * carry no data and replies that must be rejected.
 */
#include <gtest/gtest.h>

#include "engine/crypto/bytes.h"
#include "server/src/envelope/envelope_codec.h"
#include "tests/engine/crypto/vectors.h"

using QuizServer::EnvelopeCodec;

namespace {

// The copy does no length check: the hex must not decode to more bytes than an Iv holds, and a
// shorter string leaves the tail zero.
Engine::Crypto::Iv IvFromHex(const std::string& hex) {
    const auto bytes = Engine::Crypto::HexDecode(hex);
    Engine::Crypto::Iv iv{};
    std::copy(bytes.begin(), bytes.end(), iv.begin());
    return iv;
}

EnvelopeCodec VectorCodec() {
    return EnvelopeCodec(EnvelopeVectors()["signing_salt"], EnvelopeVectors()["payload_key"]);
}

}  // namespace

TEST(EnvelopeVectors, RequestsAreBuiltExactlyAsTheVectorsWithTheirFixedIv) {
    const EnvelopeCodec codec = VectorCodec();
    for (const auto& v : EnvelopeVectors()["requests"]) {
        // Parsing into ordered_json keeps the keys in the order of the text, which counts because
        // the payload is compared as a string.
        const auto record = nlohmann::ordered_json::parse(v["record"].dump());
        const std::string token = v["token"];
        EXPECT_EQ(EnvelopeCodec::PayloadText(record, token), v["payload_text"].get<std::string>());
        const Engine::Crypto::Iv iv = IvFromHex(v["iv_hex"]);
        const auto body =
            nlohmann::ordered_json::parse(codec.SealRequest(record, token, v["t"].get<std::int64_t>(), &iv));
        EXPECT_EQ(body, v["body"]);
    }
}

TEST(EnvelopeVectors, TheServerOpensTheVectorRequests) {
    const EnvelopeCodec codec = VectorCodec();
    for (const auto& v : EnvelopeVectors()["requests"]) {
        // The body is passed indented by two spaces, so opening must accept JSON that is not
        // compact.
        const auto opened = codec.OpenRequest(v["body"].dump(2));
        EXPECT_EQ(opened.t, v["t"].get<std::int64_t>());
        EXPECT_EQ(opened.payload.dump(2), v["payload_text"].get<std::string>());
    }
}

TEST(EnvelopeVectors, RepliesAreSealedExactlyAsTheVectorAndReadBack) {
    const EnvelopeCodec codec = VectorCodec();
    const Engine::Crypto::Iv iv = IvFromHex("a1b2c3d4e5f60718293a4b5c6d7e8f90");
    for (const auto& v : EnvelopeVectors()["replies"]) {
        const auto data = nlohmann::ordered_json::parse(v["data"].dump());
        const auto text = v["text"].get<std::string>();
        const auto parsed = nlohmann::json::parse(text);
        EXPECT_EQ(codec.SealReply(parsed["code"], parsed["message"].get<std::string>(), data, &iv), text);
        const auto opened = codec.OpenReply(text);
        EXPECT_EQ(opened.code, 0);
        ASSERT_TRUE(opened.data.has_value());
        EXPECT_EQ(*opened.data, data);
    }
}

TEST(EnvelopeVectors, AReplyWithoutDataHasNoDataProperty) {
    const EnvelopeCodec codec = VectorCodec();
    EXPECT_EQ(codec.SealReply(1001, "device is blocked", std::nullopt),
              R"({"code":1001,"message":"device is blocked"})");
}

// Whatever is wrong with a reply, OpenReply says so with its own error (never a JSON
// library exception, never a wrapped code).
TEST(EnvelopeVectors, AMalformedReplyIsAnEnvelopeErrorWhateverIsWrong) {
    const EnvelopeCodec codec = VectorCodec();
    // 4294967296 is 2^32 and would wrap to 0, the success code, in 32 bits; -2147483649 is one
    // below the 32-bit minimum.
    const char* replies[] = {
        R"({"code":0,"message":7})",
        R"({"code":4294967296})",
        R"({"code":-2147483649})",
        R"({"code":0.5})",
        R"({"code":0,"data":1})",
        R"({"code":0,"data":"AAAA"})",
        R"([0])",
        "",
    };
    for (const char* text : replies) {
        EXPECT_THROW((void)codec.OpenReply(text), QuizServer::EnvelopeError) << text;
    }
    // The lowest 32-bit value itself still opens, so the range check must include its limit.
    EXPECT_EQ(codec.OpenReply(R"({"code":-2147483648})").code, -2147483648);
}
