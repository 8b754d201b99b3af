/*
 * Checks AES-256 in CFB mode, where the output is a 16-byte IV followed by the text padded to
 * whole blocks. AesCfbEncrypt takes a fixed IV for repeatable results, or makes a fresh one if
 * none is passed. AesCfbDecrypt throws CryptoError on bad input, while AesCfbDecryptPadding
 * reports bad padding through a flag. The last test feeds hand-made blocks to both and compares
 * them with a simple reference check.
 */
#include "engine/crypto/aes_cfb.h"

#include <gtest/gtest.h>

#include "engine/crypto/base64.h"
#include "tests/engine/crypto/vectors.h"

using namespace Engine::Crypto;

namespace {

// The text must decode to no more bytes than an Iv holds, because std::copy does not check the
// room; a shorter one leaves zeros at the end.
Iv IvFromHex(const std::string& hex) {
    const Bytes bytes = HexDecode(hex);
    Iv iv{};
    std::copy(bytes.begin(), bytes.end(), iv.begin());
    return iv;
}

// The characters of the entry are the key bytes themselves, with no hex or Base64 decoding, so the
// entry must be 32 bytes long.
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
    // 16 bytes of IV, 5 of text and 11 of padding make 32.
    ASSERT_EQ(good.size(), 32u) << "the IV, then five bytes padded to one block";
    Bytes flippedPad = good;
    if (!flippedPad.empty()) {
        // In CFB a flipped ciphertext bit flips the same bit of that block's plaintext. The last
        // padding byte 0x0b becomes 0x4b, or 75, which is more than a block.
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
    // 32 bytes are an IV and one block, so the length of the input is not what gets refused here.
    EXPECT_THROW(AesCfbDecrypt(AsBytes("short"), Bytes(32, 0)), CryptoError);
}

namespace {

// IV and the one block that decrypts to exactly `block` (no padding added): CFB decrypts
// the first block as E(IV) xor C1, whatever follows.
Bytes CiphertextOfBlock(const Bytes& block) {
    // A text of 16 bytes gets a whole block of padding on top, so the output has 48 bytes; cutting
    // it to 32 leaves the IV and the block itself.
    Bytes out = AesCfbEncrypt(Key(), block, Iv{});
    out.resize(2 * kAesBlockSize);
    return out;
}

bool ReferencePaddingValid(const Bytes& block) {
    const unsigned pad = block.back();
    // This range check must come first: a larger pad would make block.end() - pad point before the
    // block.
    if (pad == 0 || pad > kAesBlockSize) {
        return false;
    }
    return std::all_of(block.end() - pad, block.end(), [&](std::uint8_t b) { return b == pad; });
}

}  // namespace

TEST(AesCfb, ReportsPaddingValidityWithoutThrowingForEveryLastByte) {
    std::vector<Bytes> blocks;
    for (unsigned last = 0; last < 256; ++last) {
        // Valid for last bytes 1 to 16, because the final `last` bytes then all hold that value.
        blocks.emplace_back(kAesBlockSize, static_cast<std::uint8_t>(last));  // all bytes alike
        Bytes oneWrong(kAesBlockSize, static_cast<std::uint8_t>(last));
        // Flips a byte about halfway into the padding: for 5 the index is 15 - 2 = 13, inside the
        // padding at 11 to 15. For 0 and 1 it is the last byte itself, which becomes 0x80 or 0x81.
        oneWrong[kAesBlockSize - 1 - std::min<unsigned>(last, kAesBlockSize) / 2] ^= 0x80;
        blocks.push_back(oneWrong);
        Bytes firstWrong(kAesBlockSize, static_cast<std::uint8_t>(last));
        // Outside 1 to 16 there is no padding to damage and the index would leave the block. For 5
        // the byte at index 11 changes; for 1 it is the last byte, which becomes 0.
        if (last >= 1 && last <= kAesBlockSize) {
            firstWrong[kAesBlockSize - last] ^= 0x01;  // the first byte of the padding
        }
        blocks.push_back(firstWrong);
    }
    for (const Bytes& block : blocks) {
        const CfbPlaintext plain = AesCfbDecryptPadding(Key(), CiphertextOfBlock(block));
        const bool expected = ReferencePaddingValid(block);
        EXPECT_EQ(plain.paddingValid, expected) << "last byte " << int(block.back());
        // A last byte of 5 keeps 11 bytes of text and 16 keeps none; invalid padding must give an
        // empty text.
        const std::size_t kept = expected ? kAesBlockSize - block.back() : 0;
        EXPECT_EQ(plain.text, Bytes(block.begin(), block.begin() + kept))
            << "last byte " << int(block.back());
        if (!expected) {
            EXPECT_THROW(AesCfbDecrypt(Key(), CiphertextOfBlock(block)), CryptoError);
        }
    }
}
