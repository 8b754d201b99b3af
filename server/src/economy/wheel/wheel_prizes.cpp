/*
 * Picks a spin's prize from a weighted table, or a fixed prize for a first spin; it keeps no
 * state, so the caller supplies the spin count, the open-chance flag and the random source.
 */
#include "server/src/economy/wheel/wheel_prizes.h"

#include <array>

namespace QuizServer {
namespace {

struct PrizeRow {
    WheelPrizeType type;
    int64_t amount;
    int weight;
};

// The weights add up to 100, so each reads as a percentage. While a withdraw chance is open the
// last two rows drop out and the total is 80: 10 fen then comes up 15 times in 80.
constexpr std::array kPrizeTable{
    PrizeRow{WheelPrizeType::Cash, 10, 15},          PrizeRow{WheelPrizeType::Cash, 20, 15},
    PrizeRow{WheelPrizeType::Cash, 30, 10},          PrizeRow{WheelPrizeType::Cash, 50, 5},
    PrizeRow{WheelPrizeType::Coin, 200, 15},         PrizeRow{WheelPrizeType::Coin, 500, 12},
    PrizeRow{WheelPrizeType::Coin, 1000, 8},         PrizeRow{WheelPrizeType::WithdrawChance, 30, 12},
    PrizeRow{WheelPrizeType::WithdrawChance, 50, 8},
};

constexpr WheelPrize kFirstSpinPrize{WheelPrizeType::WithdrawChance, 30};

}  // namespace

WheelPrize DrawWheelPrize(EconomyRandom& random, int spinsDone, bool withdrawChanceOpen) {
    if (spinsDone == 0 && !withdrawChanceOpen) {
        return kFirstSpinPrize;
    }
    // Both loops must use this same filter, or `pick` could run past the last eligible row.
    const auto eligible = [withdrawChanceOpen](const PrizeRow& row) {
        return !(withdrawChanceOpen && row.type == WheelPrizeType::WithdrawChance);
    };
    int total = 0;
    for (const auto& row : kPrizeTable) {
        total += eligible(row) ? row.weight : 0;
    }
    auto pick = random.Uniform(0, total - 1);
    // Each row takes a stretch of the range as wide as its weight. A pick of 32 passes the first
    // row (17 left) and the second (2 left), then falls below 10 and wins 30 fen.
    for (const auto& row : kPrizeTable) {
        if (!eligible(row)) {
            continue;
        }
        if (pick < row.weight) {
            return {row.type, row.amount};
        }
        pick -= row.weight;
    }
    // The weights above always add up to `total`, so the loop returns.
    return {kPrizeTable.front().type, kPrizeTable.front().amount};
}

}  // namespace QuizServer
