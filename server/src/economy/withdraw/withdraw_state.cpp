/*
 * Gathers, inside the caller's transaction, the facts the withdraw rules judge. LoadWithdrawer
 * builds the part that any kind of withdrawal needs and fixes the day number. LoadItemProgress
 * then fills the item fields of the same object and reuses that day, so it has to run second.
 */
#include "server/src/economy/withdraw/withdraw_state.h"

#include "server/src/accounts/account_store.h"
#include "server/src/economy/clockin/clock_in_progress.h"
#include "server/src/economy/wechat/wechat_store.h"
#include "server/src/economy/withdraw/withdrawal_store.h"
#include "server/src/quiz/quiz_progress.h"

namespace QuizServer {

Withdrawer LoadWithdrawer(Transaction& tx, const TimeZone& timeZone, PlayerId player, std::int64_t now) {
    // A player without an account record makes value() throw, so the code below can rely on the
    // record.
    const auto record = AccountStore::Find(tx, player).value();
    Withdrawer w;
    w.day = timeZone.DayNumber(now);
    w.openid = WeChatStore::OpenIdOfPlayer(tx, player).value_or("");
    // The flag is derived from the text, so the two cannot disagree.
    w.state.wechat_bound = !w.openid.empty();
    w.state.cash = record.cash;
    // Withdrawals stay with the device of the first one; before it, with the device the
    // player's user info reported.
    const std::string firstDevice = WithdrawalStore::FirstDevice(tx, player);
    w.state.known_android_id = firstDevice.empty() ? record.androidId : firstDevice;
    w.state.withdrawals_today = WithdrawalStore::CountOnDay(tx, player, w.day);
    return w;
}

void LoadItemProgress(Transaction& tx, const TimeZone& timeZone, PlayerId player, std::int64_t now,
                      Withdrawer& withdrawer) {
    const auto record = AccountStore::Find(tx, player).value();
    withdrawer.state.right_answers = static_cast<int>(QuizProgress::Read(tx, player).right);
    withdrawer.state.clock_in_days =
        ReadClockInProgress(tx, player, timeZone.DayNumber(record.firstLogin), timeZone.DayNumber(now))
            .DaysIncludingToday();
    withdrawer.state.withdrawn_skus = WithdrawalStore::ItemsTaken(tx, player);
    // Uses the day LoadWithdrawer stored; on a default Withdrawer this would look up day 0.
    withdrawer.state.withdrawn_today = WithdrawalStore::ItemsTakenOnDay(tx, player, withdrawer.day);
}

}  // namespace QuizServer
