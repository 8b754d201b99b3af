/*
 * Decides whether a player may withdraw, from state the caller has already loaded; nothing here
 * reads the database or changes anything. The check functions return 0 for allowed or the code of
 * the first rule that fails, so the order of the tests decides which refusal a player sees. Item
 * withdrawals go through CheckItemWithdrawal, which includes the binding and daily checks that
 * other payouts can call on their own. WithdrawRefusalText turns a code into the reply's message.
 */
#include "server/src/economy/withdraw/withdraw_rules.h"

#include <algorithm>

#include "server/src/economy/economy_codes.h"

namespace QuizServer {
namespace {

// Today's withdrawals are known by sku only, so each is looked up to find its ladder. A sku the
// table does not hold is skipped and blocks nothing.
bool LadderTakenToday(const WithdrawPlayerState& player, const WithdrawItemTable& items,
                      WithdrawLadder ladder) {
    return std::any_of(player.withdrawn_today.begin(), player.withdrawn_today.end(), [&](int sku) {
        const WithdrawItemKind* item = items.Find(sku);
        return item != nullptr && item->ladder == ladder;
    });
}

}  // namespace

bool IsItemOffered(const WithdrawPlayerState& player, const WithdrawItemKind& item) {
    return !IsOncePerPlayer(item) || !player.withdrawn_skus.contains(item.sku_id);
}

// Null means the request has no device id to judge; an empty text means one was expected and is
// refused even before the binding is checked.
int CheckWithdrawer(const WithdrawPlayerState& player, const std::string* androidId) {
    if (androidId != nullptr && androidId->empty()) {
        return EconomyCode::kIllegalUser;
    }
    if (!player.wechat_bound) {
        return EconomyCode::kNotBound;
    }
    // A player with no known android id may use any device; once one is known, a different id is
    // refused.
    if (androidId != nullptr && !player.known_android_id.empty() && *androidId != player.known_android_id) {
        return EconomyCode::kAccountAbnormal;
    }
    return 0;
}

int CheckDailyLimit(const WithdrawPlayerState& player) {
    // withdrawals_today does not include the one being asked for: with 2 made a third passes, with
    // 3 made the next is refused.
    return player.withdrawals_today >= kWithdrawalsPerDay ? EconomyCode::kDailyLimit : 0;
}

int CheckItemWithdrawal(const WithdrawPlayerState& player, const WithdrawItemTable& items, int skuId,
                        const std::string& androidId) {
    if (const int code = CheckWithdrawer(player, &androidId); code != 0) {
        return code;
    }
    const WithdrawItemKind* item = items.Find(skuId);
    // A ladder item already taken is answered just like a sku that does not exist.
    if (item == nullptr || !IsItemOffered(player, *item)) {
        return EconomyCode::kUnknownItem;
    }
    // Looking one step back is enough: step 2 needs step 1, and step 1 could only be taken after
    // step 0.
    if (const WithdrawItemKind* previous = items.PreviousStep(*item);
        previous != nullptr && !player.withdrawn_skus.contains(previous->sku_id)) {
        return EconomyCode::kEarlierUnclaimed;
    }
    // Taking step 0 today blocks step 1 of that ladder for the rest of the day, while the other
    // ladder stays open.
    if (item->ladder != WithdrawLadder::None && LadderTakenToday(player, items, item->ladder)) {
        return EconomyCode::kClaimedToday;
    }
    if (player.right_answers < item->min_right_answers || player.clock_in_days < item->min_clock_in_days) {
        return EconomyCode::kRequirementNotMet;
    }
    if (const int code = CheckDailyLimit(player); code != 0) {
        return code;
    }
    // Cash equal to the price is enough. Cash is tested last, so a player short of it hears first
    // about the rules that refuse the item itself.
    return player.cash < item->price ? EconomyCode::kNotEnoughCash : 0;
}

const char* WithdrawRefusalText(int code) {
    switch (code) {
        case EconomyCode::kNotBound:
            return "no WeChat account bound";
        case EconomyCode::kNotEnoughCash:
            return "not enough cash";
        case EconomyCode::kRequirementNotMet:
            return "withdraw requirement not met";
        case EconomyCode::kDailyLimit:
            return "daily withdraw limit reached";
        case EconomyCode::kAccountAbnormal:
            return "withdrawal from another device";
        case EconomyCode::kIllegalUser:
            return "request without a device id";
        case EconomyCode::kUnknownItem:
            return "no such withdraw item";
        case EconomyCode::kEarlierUnclaimed:
            return "an earlier item is not withdrawn yet";
        case EconomyCode::kClaimedToday:
            return "one item of this kind a day";
        // Reached by a code without a text of its own here, so the caller still gets a usable
        // message and never a null pointer.
        default:
            return "withdrawal refused";
    }
}

}  // namespace QuizServer
