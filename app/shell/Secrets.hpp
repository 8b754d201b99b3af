#pragma once

#include <string>

namespace MovieQuiz {

// Length of each salt and of the payload key.
inline constexpr size_t kSecretLength = 32;

// A fresh secret: kSecretLength letters and digits drawn evenly from the system's
// cryptographic random source. Never log it.
std::string RandomSecret();

}  // namespace MovieQuiz
