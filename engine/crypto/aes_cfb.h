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
// The same IV + ciphertext written into `out` (resized; its capacity is reused, so a
// caller that keeps the buffer allocates nothing).
void AesCfbEncryptInto(ByteView key, ByteView plaintext, const Iv& iv, Bytes& out);
// Splits IV and ciphertext, decrypts and removes the padding. Throws CryptoError for a
// short or misaligned input and for invalid padding.
Bytes AesCfbDecrypt(ByteView key, ByteView ivAndCiphertext);
// The same, the plaintext as text.
std::string AesCfbDecryptText(ByteView key, ByteView ivAndCiphertext);

// What a reader that must not be a padding oracle needs: the padding is checked in
// constant time and reported, not thrown, so the caller can do the same work for a bad
// padding as for a good one and refuse both alike. With bad padding `text` is the
// plaintext less one block (so that what follows costs about the same).
struct CfbPlaintext {
    Bytes text;
    bool paddingValid = false;
};
// Throws CryptoError only for a short or misaligned input (which reveal nothing).
CfbPlaintext AesCfbDecryptPadding(ByteView key, ByteView ivAndCiphertext);

}  // namespace Engine::Crypto
