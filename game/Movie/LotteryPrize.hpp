#pragma once

#include <cstdint>

namespace Movie {

// Opens the prize popup of a wheel spin: the server's reward type (1 cash, 2 coins, 3 a
// withdraw chance), its amount and the spin number. False (nothing opened) for another type.
bool OpenLotteryPrize(int32_t serverRewardType, int32_t amount, int32_t spinCount);

}  // namespace Movie
