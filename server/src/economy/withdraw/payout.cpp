/*
 * Turns a withdrawal record into a stored row and a cash debit, and translates the storage and
 * ledger exceptions into API errors.
 */
#include "server/src/economy/withdraw/payout.h"

#include <string>

#include "server/src/core/api_error.h"
#include "server/src/economy/economy_codes.h"

namespace QuizServer {

Balances PayOut(Transaction& tx, const WithdrawalRecord& record, std::string_view ledgerReason,
                int onceTakenCode) {
    std::int64_t id = 0;
    try {
        // The row goes in first because its id becomes the ledger reference: withdrawal 15 is
        // debited as "withdrawal:15".
        id = WithdrawalStore::Add(tx, record);
    } catch (const ConstraintError&) {
        throw ApiError(onceTakenCode, "already withdrawn");
    }
    try {
        // record.amount is positive, so the sign is turned here: a withdrawal of 30 fen changes
        // cash by -30.
        return Ledger::Change(tx, record.player, Currency::Cash, -record.amount, ledgerReason, record.now,
                              "withdrawal:" + std::to_string(id));
    } catch (const InsufficientBalance&) {
        throw ApiError(EconomyCode::kNotEnoughCash, "not enough cash");
    }
}

}  // namespace QuizServer
