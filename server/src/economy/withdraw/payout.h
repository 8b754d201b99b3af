#pragma once

#include <string_view>

#include "server/src/economy/withdraw/withdrawal_store.h"

namespace QuizServer {

// Pays a withdrawal out of the player's cash in the caller's transaction: records it and
// debits the ledger with the withdrawal's id as reference. Throws ApiError (so the whole
// unit rolls back) with kNotEnoughCash when the cash does not cover it, and with
// `onceTakenCode` when its once key was used before.
Balances PayOut(Transaction& tx, const WithdrawalRecord& record, std::string_view ledgerReason,
                int onceTakenCode);

}  // namespace QuizServer
