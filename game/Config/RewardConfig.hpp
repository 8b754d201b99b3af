#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

namespace Movie::Server {
struct RewardConfig;
}

// One reward tier: the ranges the reward screens draw from while the player's cash is
// below RewardMax yuan. Rows of the shipped table "rewardconfig", or copies of the
// server's tiers.
struct RewardConfig {
    int32_t Level = 0;
    int32_t RewardMax = 0;  // yuan
    float PackcashMin = 0;  // cash base range, yuan
    float PackcashMax = 0;
    float PackmoneyMin = 0;  // coin base range
    float PackmoneyMax = 0;
    float CardCashMin = 0;  // multipliers of the cash base
    float CardCashMax = 0;
    float CardMoneyMin = 0;
    float CardMoneyMax = 0;
    float LevelCashMin = 0;
    float LevelCashMax = 0;

    // The server's tier, field by field.
    static RewardConfig FromServer(const Movie::Server::RewardConfig& tier);
    // Throws ConfigError naming `table` when a range is not a finite min ≤ max from 0 up:
    // the draws need one.
    void Validate(const char* table) const;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RewardConfig, Level, RewardMax, PackcashMin, PackcashMax,
                                                PackmoneyMin, PackmoneyMax, CardCashMin, CardCashMax,
                                                CardMoneyMin, CardMoneyMax, LevelCashMin, LevelCashMax)
