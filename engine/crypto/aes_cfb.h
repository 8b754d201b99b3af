#pragma once

#include <array>

#include "engine/crypto/bytes.h"

namespace Engine::Crypto {

inline constexpr std::size_t kAesKeySize = 32;
inline constexpr std::size_t kAesBlockSize = 16;
using Iv = std::array<std::uint8_t, kAesBlockSize>;

// AES-256 in CFB mode with 128-bit feedback. The plaintext is padded with PKCS#7 before
// encryption (so the ciphertext is a whole number of blocks) and the 16-byte IV is put in
// front of the ciphertext. The key is 32 bytes (CryptoError otherwise).
//
// Contexts are kept per thread and reused, so calls are thread-safe and cheap.
Bytes AesCfbEncrypt(ByteView key, ByteView plaintext, const Iv& iv);
// The same with a fresh random IV (what production code uses).
Bytes AesCfbEncrypt(ByteView key, ByteView plaintext);
// Splits IV and ciphertext, decrypts and removes the padding. Throws CryptoError for a
// short or misaligned input and for invalid padding.
Bytes AesCfbDecrypt(ByteView key, ByteView ivAndCiphertext);

}  // namespace Engine::Crypto
