#pragma once

#include <string_view>

namespace Engine::Crypto {

// Equality whose running time does not depend on where the inputs differ (only on their
// length, which is not secret for signatures of a fixed size).
bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace Engine::Crypto
