#pragma once

#include "engine/crypto/bytes.h"

namespace Engine::Crypto {

// Bytes from the operating system's cryptographically secure generator (throws CryptoError
// if it fails, never returns weak bytes).
Bytes RandomBytes(std::size_t count);
void FillRandom(std::span<std::uint8_t> out);

}  // namespace Engine::Crypto
