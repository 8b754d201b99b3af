#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Crypto {

// Binary data travels as a vector of bytes; text as std::string (UTF-8).
using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// Raised for input that cannot be decoded or decrypted (bad Base64, bad padding, short
// ciphertext) and for failures of the crypto library itself. The message says which.
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string ToString(ByteView bytes) {
    return {bytes.begin(), bytes.end()};
}

// Lower-case hexadecimal, two digits per byte; and its inverse (throws CryptoError).
std::string HexEncode(ByteView bytes);
Bytes HexDecode(std::string_view hex);

}  // namespace Engine::Crypto
