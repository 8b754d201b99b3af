#pragma once

#include <cstdint>

#include "server/src/economy/economy_random.h"

namespace QuizServer {

// Prize kinds of a spin as the client reads `reward_type`.
enum class WheelPrizeType : int { Cash = 1, Coin = 2, WithdrawChance = 3 };

struct WheelPrize {
    WheelPrizeType type;
    int64_t amount;  // fen for cash and the withdraw chance, coins for coins
};

// Seconds a withdraw chance won on the wheel stays open.
inline constexpr int64_t kWithdrawChanceWindowSeconds = 600;

// The prize of a spin. A player's first spin always wins a withdraw chance, so that every
// new player meets the timed cash chance once; while a chance is still open no second one
// is drawn.
WheelPrize DrawWheelPrize(EconomyRandom& random, int spinsDone, bool withdrawChanceOpen);

}  // namespace QuizServer
