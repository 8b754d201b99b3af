/*
 * Builds a reward tier from the server's record and checks that its ranges can be drawn from.
 * FromServer only copies, so a caller that needs sound ranges has to run Validate on the copy as
 * well.
 */
#include "game/Config/RewardConfig.hpp"

#include <cmath>
#include <string>

#include "game/Config/ConfigError.hpp"
#include "game/Movie/Server/ConfigRecords.hpp"

RewardConfig RewardConfig::FromServer(const Movie::Server::RewardConfig& tier) {
    RewardConfig copy;
    copy.Level = tier.level;
    copy.RewardMax = tier.reward_max;
    copy.PackcashMin = tier.pack_cash_min;
    copy.PackcashMax = tier.pack_cash_max;
    copy.PackmoneyMin = tier.pack_money_min;
    copy.PackmoneyMax = tier.pack_money_max;
    copy.CardCashMin = tier.card_cash_percent_min;
    copy.CardCashMax = tier.card_cash_percent_max;
    copy.CardMoneyMin = tier.card_money_percent_min;
    copy.CardMoneyMax = tier.card_money_percent_max;
    copy.LevelCashMin = tier.level_cash_percent_min;
    copy.LevelCashMax = tier.level_cash_percent_max;
    return copy;
}

// Stops at the first bad range and names the table, tier and range in the error. Level and
// RewardMax are not checked.
void RewardConfig::Validate(const char* table) const {
    struct Range {
        const char* name;
        float min;
        float max;
    };
    const Range ranges[] = {{"Packcash", PackcashMin, PackcashMax},
                            {"Packmoney", PackmoneyMin, PackmoneyMax},
                            {"CardCash", CardCashMin, CardCashMax},
                            {"CardMoney", CardMoneyMin, CardMoneyMax},
                            {"LevelCash", LevelCashMin, LevelCashMax}};
    for (const Range& r : ranges) {
        // NaN compares false with everything, so the order tests alone would let it through. Equal
        // bounds pass: [2, 2] is a valid range, while [3, 2] and [-1, 2] throw.
        if (!std::isfinite(r.min) || !std::isfinite(r.max) || r.min < 0 || r.min > r.max) {
            throw ConfigError(std::string(table) + ": tier " + std::to_string(Level) + " has the range " +
                              r.name + " [" + std::to_string(r.min) + ", " + std::to_string(r.max) +
                              "]; ranges go from min to max, from 0 up");
        }
    }
}
