#include "engine/crypto/random.h"

#include <openssl/rand.h>

namespace Engine::Crypto {

void FillRandom(std::span<std::uint8_t> out) {
    if (out.empty()) {
        return;
    }
    if (RAND_bytes(out.data(), static_cast<int>(out.size())) != 1) {
        throw CryptoError("secure random generator failed");
    }
}

Bytes RandomBytes(std::size_t count) {
    Bytes out(count);
    FillRandom(out);
    return out;
}

}  // namespace Engine::Crypto
