#include "app/shell/Secrets.hpp"

#include <string_view>

#include "engine/crypto/random.h"

namespace MovieQuiz {

std::string RandomSecret() {
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // Bytes at or above the largest multiple of the alphabet's size are dropped, so that
    // every character is equally likely.
    constexpr unsigned kLimit = 256 - 256 % kAlphabet.size();
    std::string secret;
    while (secret.size() < kSecretLength) {
        for (const std::uint8_t byte : Engine::Crypto::RandomBytes(kSecretLength)) {
            if (byte < kLimit && secret.size() < kSecretLength) {
                secret.push_back(kAlphabet[byte % kAlphabet.size()]);
            }
        }
    }
    return secret;
}

}  // namespace MovieQuiz
