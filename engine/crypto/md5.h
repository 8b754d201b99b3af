#pragma once

#include <initializer_list>

#include "engine/crypto/bytes.h"

namespace Engine::Crypto {

// MD5 of the bytes as 32 lower-case hexadecimal digits. Used for envelope signatures,
// which is the protocol's choice; never for anything that needs collision resistance.
std::string Md5Hex(ByteView bytes);
inline std::string Md5Hex(std::string_view text) {
    return Md5Hex(AsBytes(text));
}
// MD5 of the pieces one after another, as of their concatenation (without building it).
std::string Md5Hex(std::initializer_list<std::string_view> pieces);

// SHA-256 as 64 lower-case hexadecimal digits (for example to store a token's digest
// instead of the token).
std::string Sha256Hex(ByteView bytes);
inline std::string Sha256Hex(std::string_view text) {
    return Sha256Hex(AsBytes(text));
}

}  // namespace Engine::Crypto
