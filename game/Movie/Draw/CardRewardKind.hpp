#pragma once

#include <cstdint>

namespace Movie::Draw {

// FIXME: the reward module's RewardType takes this place once it is in the tree.
enum class RewardType : int32_t { Coin = 0, Cash = 1, Draw = 2 };

}  // namespace Movie::Draw
