/*
 * Checks the Base64 decoders and encoders for the standard alphabet with padding, the URL alphabet
 * without it, and a decoder that takes either. Good input is compared with shared vectors and
 * round trips. The malformed texts matter just as much: the decoders must throw CryptoError
 * instead of skipping characters or guessing, so that one byte string has one spelling per strict
 * decoder.
 */
#include "engine/crypto/base64.h"

#include <gtest/gtest.h>

#include "tests/engine/crypto/vectors.h"

using namespace Engine::Crypto;

TEST(Base64, EncodesAndDecodesTheVectorsInBothAlphabets) {
    for (const auto& v : EnvelopeVectors()["base64url"]) {
        const Bytes bytes = HexDecode(v["bytes_hex"].get<std::string>());
        EXPECT_EQ(Base64Encode(bytes), v["standard"].get<std::string>());
        EXPECT_EQ(Base64UrlEncode(bytes), v["b64url"].get<std::string>());
        EXPECT_EQ(Base64Decode(v["standard"].get<std::string>()), bytes);
        EXPECT_EQ(Base64UrlDecode(v["b64url"].get<std::string>()), bytes);
    }
}

TEST(Base64, UrlDecodingRestoresTwoOrOnePaddingCharacters) {
    EXPECT_EQ(ToString(Base64UrlDecode("YWJjZA")), "abcd");    // 4k+2 -> "=="
    EXPECT_EQ(ToString(Base64UrlDecode("YWJjZGU")), "abcde");  // 4k+3 -> "="
    EXPECT_EQ(ToString(Base64UrlDecode("")), "");
}

TEST(Base64, RejectsMalformedText) {
    // The rows are a missing pad, a pad before the last character, too many pads, a space, a line
    // break, the URL alphabet, and more text after the padding.
    const char* badStandard[] = {"YWJ", "YW=j", "Y===", "YW J", "YWJ\n", "-_4=", "YQ==YQ=="};
    for (const char* text : badStandard) {
        EXPECT_THROW(Base64Decode(text), CryptoError) << text;
    }
    // A length of 4k+1 leaves a single character with 6 bits, too few for a byte. The last row has
    // a byte above 127, which is negative where char is signed and must not be used as a table
    // index unconverted.
    const char* badUrl[] = {"Y", "YWJjZ", "YW+j", "YW/j", "YQ==", "YW*j", "YWJ\xff"};
    for (const char* text : badUrl) {
        EXPECT_THROW(Base64UrlDecode(text), CryptoError) << text;
    }
}

// "YQ" is "a"; "YR" to "Yf" would decode to "a" as well if the unused low bits were
// ignored, giving one byte string many spellings.
TEST(Base64, RefusesTextWhoseUnusedLastBitsAreSet) {
    EXPECT_EQ(ToString(Base64Decode("YQ==")), "a");
    EXPECT_EQ(ToString(Base64Decode("YWI=")), "ab");
    for (const char* text : {"YR==", "Yf==", "YWJ=", "YWL="}) {
        EXPECT_THROW(Base64Decode(text), CryptoError) << text;
    }
    for (const char* text : {"YR", "Y_", "YWJ", "YWL"}) {
        EXPECT_THROW(Base64UrlDecode(text), CryptoError) << text;
    }
}

TEST(Base64, RoundTripsEveryByteValue) {
    Bytes all;
    for (int i = 0; i < 256; ++i) {
        all.push_back(static_cast<std::uint8_t>(i));
    }
    // 37 leaves a remainder of 1 when divided by 3, so the lengths 0, 37, 74 and so on take turns
    // at no padding, two characters and one.
    for (std::size_t n = 0; n <= all.size(); n += 37) {
        const Bytes part(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_EQ(Base64Decode(Base64Encode(part)), part);
        EXPECT_EQ(Base64UrlDecode(Base64UrlEncode(part)), part);
    }
}

// The payload reader's decoding: either alphabet, the padding written or implied, and
// otherwise the strict decoder's refusals.
TEST(Base64, EitherAlphabetDecodingAcceptsBothSpellingsAndRefusesTheRest) {
    // The first three bytes are the 6-bit values 62, 63, 62, 63, exactly the two characters in
    // which the alphabets differ; 0x61 adds an ending that needs padding. The last spelling shows
    // that one of two pads is accepted too.
    const Bytes bytes = {0xfb, 0xff, 0xbf, 0x61};
    for (const char* text : {"-_-_YQ", "+/+/YQ", "-/+_YQ==", "+_-/YQ="}) {
        EXPECT_EQ(Base64DecodeEitherAlphabet(text), bytes) << text;
    }
    EXPECT_EQ(Base64DecodeEitherAlphabet(""), Bytes{});
    // Padding after a complete group of four is refused here, as are pads in the middle, text
    // after them and unused bits that are set.
    const char* bad[] = {
        "YWJjZ", "YWJj====", "YWJj=", "YW=j", "Y===", "YR", "YWJ=", "YW*j", "YW j", "YQ==YQ"};
    for (const char* text : bad) {
        EXPECT_THROW(Base64DecodeEitherAlphabet(text), CryptoError) << text;
    }
}
