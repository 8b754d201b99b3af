#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

// One scratch-card kind of the shipped table "cardconfig". The probabilities are texts
// ("0.3"); one that does not parse counts as 0.
struct CardConfig {
    int32_t NO = 0;           // card number, as the server's card ids
    std::string Cardimg;      // picture name (the card view has its own sprites)
    int32_t Rewardtype = 0;   // 1 coins, 2 cash
    int32_t RewardNum = 0;    // coins, or whole yuan
    std::string TargetIcon;   // sprite name of the target symbol
    std::string FirstWinPer;  // win probability of the player's first card
    std::string NormalWinPer;
    std::string LosePer;  // chance that a lost card's consolation is cash rather than coins
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CardConfig, NO, Cardimg, Rewardtype, RewardNum, TargetIcon,
                                                FirstWinPer, NormalWinPer, LosePer)
