#include "engine/crypto/constant_time.h"

#include <openssl/crypto.h>

namespace Engine::Crypto {

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace Engine::Crypto
