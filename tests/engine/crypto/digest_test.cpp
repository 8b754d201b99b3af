/*
 * Checks the small crypto helpers: MD5 and SHA-256 as lower-case hex, constant-time comparison,
 * random bytes and hex conversion. Digests are compared with known answers, and MD5 is also run on
 * several threads at once to show that calls do not disturb one another.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/crypto/constant_time.h"
#include "engine/crypto/md5.h"
#include "engine/crypto/random.h"
#include "tests/engine/crypto/vectors.h"

using namespace Engine::Crypto;

TEST(Md5, MatchesTheVectorsInLowerCaseHex) {
    for (const auto& v : EnvelopeVectors()["md5"]) {
        EXPECT_EQ(Md5Hex(v["input"].get<std::string>()), v["hex"].get<std::string>());
    }
}

TEST(Md5, GivesTheSameDigestsFromManyThreads) {
    const std::string expected = Md5Hex("答题");
    std::vector<std::thread> threads;
    // A thread adds to its own element, so no lock is needed; the totals are read after the joins.
    std::vector<int> mismatches(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i) {
                // The comparison adds 1 for a wrong digest and 0 for a right one.
                mismatches[static_cast<std::size_t>(t)] += Md5Hex("答题") != expected;
            }
        });
    }
    for (auto& th : threads) {
        th.join();
    }
    for (int m : mismatches) {
        EXPECT_EQ(m, 0);
    }
}

TEST(Sha256, MatchesTheKnownDigestOfAbc) {
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(ConstantTimeEquals, ComparesContentAndLength) {
    EXPECT_TRUE(ConstantTimeEquals("abc", "abc"));
    EXPECT_TRUE(ConstantTimeEquals("", ""));
    EXPECT_FALSE(ConstantTimeEquals("abc", "abd"));
    EXPECT_FALSE(ConstantTimeEquals("abc", "ab"));
}

TEST(RandomBytes, ReturnsTheRequestedCountAndDiffersBetweenCalls) {
    EXPECT_EQ(RandomBytes(0).size(), 0u);
    EXPECT_EQ(RandomBytes(24).size(), 24u);
    // Two honest draws of 16 bytes match with a chance of 1 in 2^128, so a match means repeated
    // output.
    EXPECT_NE(RandomBytes(16), RandomBytes(16));
}

TEST(Hex, DecodesWhatItEncodesAndRejectsBadDigits) {
    // Decoding accepts both cases of a digit and encoding writes lower case, so "Ab" comes back as
    // "ab".
    EXPECT_EQ(HexEncode(HexDecode("00ff10Ab")), "00ff10ab");
    // Three digits cannot make whole bytes.
    EXPECT_THROW(HexDecode("abc"), CryptoError);
    EXPECT_THROW(HexDecode("zz"), CryptoError);
}
