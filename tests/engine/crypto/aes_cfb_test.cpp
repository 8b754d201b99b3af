#include "engine/crypto/aes_cfb.h"

#include <gtest/gtest.h>

#include "engine/crypto/base64.h"
#include "tests/engine/crypto/vectors.h"

using namespace Engine::Crypto;

namespace {

Iv IvFromHex(const std::string& hex) {
    const Bytes bytes = HexDecode(hex);
    Iv iv{};
    std::copy(bytes.begin(), bytes.end(), iv.begin());
    return iv;
}

Bytes Key() {
    const std::string key = EnvelopeVectors()["payload_key"];
    return Bytes(key.begin(), key.end());
}

}  // namespace

TEST(AesCfb, EncryptsTheVectorsWithTheirFixedIv) {
    for (const auto& v : EnvelopeVectors()["aes"]) {
        const std::string plaintext = v["plaintext"];
        const Bytes out = AesCfbEncrypt(Key(), AsBytes(plaintext), IvFromHex(v["iv_hex"]));
        EXPECT_EQ(Base64UrlEncode(out), v["ciphertext_b64url"].get<std::string>()) << plaintext;
        EXPECT_EQ(out.size() % 16, 0u);
    }
}

TEST(AesCfb, DecryptsTheVectors) {
    for (const auto& v : EnvelopeVectors()["aes"]) {
        const Bytes in = Base64UrlDecode(v["ciphertext_b64url"].get<std::string>());
        EXPECT_EQ(ToString(AesCfbDecrypt(Key(), in)), v["plaintext"].get<std::string>());
    }
}

TEST(AesCfb, FreshIvsGiveDifferentCiphertextsOfTheSameText) {
    const std::string text = R"({"version":"1"})";
    const Bytes a = AesCfbEncrypt(Key(), AsBytes(text));
    const Bytes b = AesCfbEncrypt(Key(), AsBytes(text));
    EXPECT_NE(a, b);
    EXPECT_EQ(ToString(AesCfbDecrypt(Key(), a)), text);
    EXPECT_EQ(ToString(AesCfbDecrypt(Key(), b)), text);
}

TEST(AesCfb, RejectsShortMisalignedOrBadlyPaddedInput) {
    const Bytes good = AesCfbEncrypt(Key(), AsBytes("hello"), Iv{});
    struct Case {
        const char* what;
        Bytes input;
    };
    ASSERT_EQ(good.size(), 32u) << "the IV, then five bytes padded to one block";
    Bytes flippedPad = good;
    if (!flippedPad.empty()) {
        flippedPad.back() ^= 0x40;
    }
    Bytes misaligned = good;
    misaligned.push_back(0);
    const Case cases[] = {
        {"empty", {}},
        {"iv only", Bytes(16, 0)},
        {"misaligned", misaligned},
        {"padding byte changed", flippedPad},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(AesCfbDecrypt(Key(), c.input), CryptoError) << c.what;
    }
}

TEST(AesCfb, RejectsAKeyThatIsNot32Bytes) {
    EXPECT_THROW(AesCfbEncrypt(AsBytes("short"), AsBytes("x")), CryptoError);
    EXPECT_THROW(AesCfbDecrypt(AsBytes("short"), Bytes(32, 0)), CryptoError);
}
