#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "server/src/economy/withdraw/withdraw_items.h"

namespace QuizServer {

// What the withdraw rules look at, read in the transaction of the withdrawal.
struct WithdrawPlayerState {
    bool wechat_bound = false;
    int64_t cash = 0;
    int right_answers = 0;
    int clock_in_days = 0;          // today included when today is complete
    std::set<int> withdrawn_skus;   // items taken so far
    std::set<int> withdrawn_today;  // items taken today
    int withdrawals_today = 0;      // of every kind
    std::string known_android_id;   // the player's device (first withdrawal, else user info)
};

// Checks a withdrawal of an item of `items`; 0 when it may go ahead, else the reply code.
// The order of the checks is the order of the codes a player meets first.
int CheckItemWithdrawal(const WithdrawPlayerState& player, const WithdrawItemTable& items, int skuId,
                        const std::string& androidId);

// Checks who withdraws, for every kind of withdrawal: a device id, the WeChat binding and
// the device. A withdrawal from another device than the player's known one is refused as
// account abnormal. `androidId` is null where the request carries none (the wheel
// chance), which skips the device checks.
int CheckWithdrawer(const WithdrawPlayerState& player, const std::string* androidId);

// The daily limit over withdrawals of every kind.
int CheckDailyLimit(const WithdrawPlayerState& player);

// Whether an item is still offered to the player (ladder items disappear once taken).
bool IsItemOffered(const WithdrawPlayerState& player, const WithdrawItemKind& item);

// The message that goes with a refusal code of the withdraw rules.
const char* WithdrawRefusalText(int code);

}  // namespace QuizServer
