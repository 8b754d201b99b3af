#pragma once

#include <cstdint>
#include <string>

#include "game/SDKBridge/Event/EventArg.hpp"

namespace Movie::Util {

// The parameter records events carry. Each serialises its public fields, in
// declaration order, as a compact JSON object of strings.

// The player's id (PlayerData::Name()).
struct UidArgs final : SDKBridge::Event::IEventRecord {
    std::string Uid;

    explicit UidArgs(std::string uid);
    std::string ToJson() const override;
};

// "<uid>_<cash>", cash being the player's cash as decimal text.
struct Uid_CashArgs final : SDKBridge::Event::IEventRecord {
    std::string Uid_Cash;

    Uid_CashArgs(const std::string& uid, const std::string& cash);
    // The cash as a number, written in decimal.
    Uid_CashArgs(const std::string& uid, int64_t cash);
    std::string ToJson() const override;
};

// "<uid>:<cash>:<level>", level being the stored question index.
struct Uid_Cash_LevelArgs final : SDKBridge::Event::IEventRecord {
    std::string Uid_Cash_Level;

    Uid_Cash_LevelArgs(const std::string& uid, int32_t cash, int32_t level);
    std::string ToJson() const override;
};

// An ad event: the placement name and the currency, always "CNY".
struct CommonAdArgs final : SDKBridge::Event::IEventRecord {
    std::string af_adrev_ad_type;
    std::string af_currency = "CNY";

    explicit CommonAdArgs(std::string adType);
    std::string ToJson() const override;
};

}  // namespace Movie::Util
