#pragma once

#include <cstdint>
#include <string>

#include "server/src/core/time_zone.h"
#include "server/src/economy/withdraw/withdraw_rules.h"
#include "server/src/ledger/ledger.h"

namespace QuizServer {

// What the withdraw rules need of a player, read inside the withdrawal's transaction.
struct Withdrawer {
    WithdrawPlayerState state;
    std::string openid;  // the bound WeChat account, empty when none
    std::int64_t day = 0;
};

// The binding, cash, device and today's withdrawals: enough for the wheel and rank prizes.
Withdrawer LoadWithdrawer(Transaction& tx, const TimeZone& timeZone, PlayerId player, std::int64_t now);
// Adds what the withdraw items look at: right answers, clock-in days and items taken.
void LoadItemProgress(Transaction& tx, const TimeZone& timeZone, PlayerId player, std::int64_t now,
                      Withdrawer& withdrawer);

}  // namespace QuizServer
