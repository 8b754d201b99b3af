#pragma once

namespace Movie::Redeem {

// What a reward popup hands out. Draw is a withdraw chance won on the wheel.
enum class RewardType { Coin = 0, Cash = 1, Draw = 2 };

// What the rewarded video of a reward popup does: collect the amount as it is, or
// double it.
enum class DoubleType { Default = 0, Double = 1 };

// The reward sources the popups pass on to the server with the reward.
namespace RewardSource {
inline constexpr int LevelPass = 2;    // right-answer cash reward
inline constexpr int ScratchCard = 3;  // scratch-card double reward
inline constexpr int Lottery = 4;      // lottery wheel prize
inline constexpr int RedPacket = 5;    // the floating red-packet bubble
}  // namespace RewardSource

}  // namespace Movie::Redeem
