// Base64 in both alphabets: decoding accepts only the canonical text of some bytes (so
// encoding what was decoded gives the same text back), and any bytes survive a round trip.

#include <cstdint>
#include <string_view>

#include "engine/crypto/base64.h"
#include "fuzz/FuzzCheck.hpp"

using namespace Engine::Crypto;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const Bytes decoded = Base64Decode(text);
        FUZZ_CHECK(Base64Encode(decoded) == text, "a decoded standard text is the canonical encoding");
    } catch (const CryptoError&) {
    }
    try {
        const Bytes decoded = Base64UrlDecode(text);
        FUZZ_CHECK(Base64UrlEncode(decoded) == text, "a decoded URL-safe text is the canonical encoding");
    } catch (const CryptoError&) {
    }
    const ByteView bytes(data, size);
    const Bytes original(bytes.begin(), bytes.end());
    FUZZ_CHECK(Base64Decode(Base64Encode(bytes)) == original, "standard encoding round-trips");
    FUZZ_CHECK(Base64UrlDecode(Base64UrlEncode(bytes)) == original, "URL-safe encoding round-trips");
    return 0;
}
