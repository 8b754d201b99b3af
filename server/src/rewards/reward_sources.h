#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "server/src/ledger/ledger.h"

namespace QuizServer {

// A player's request to be credited (the reward submit endpoint).
struct RewardClaim {
    PlayerId player = 0;
    Currency currency = Currency::Cash;
    std::int64_t amount = 0;  // > 0; fen for cash
    int source = 0;           // where the reward comes from (2 pass, 3 card, 4 wheel, 5 bubble)
    std::int64_t now = 0;
};

// Decides whether a claim of its source may be credited. It runs inside the crediting
// transaction, before the credit, and must record that the earned reward is now used so
// that the same reward cannot be credited twice. To refuse, throw ApiError with a
// non-zero code (nothing of the transaction is kept).
using RewardSourcePolicy = std::function<void(Transaction&, const RewardClaim&)>;

struct RewardSource {
    std::string ledgerReason;  // reason written on the ledger row, e.g. "reward.card"
    RewardSourcePolicy policy;
};

// The sources the reward submit endpoint accepts. Families register their sources while
// the server is assembled; a claim of an unregistered source is refused.
class RewardSources {
public:
    // Throws std::invalid_argument when the source is already registered.
    void Register(int source, std::string ledgerReason, RewardSourcePolicy policy);
    const RewardSource* Find(int source) const;

private:
    std::map<int, RewardSource> m_sources;
};

}  // namespace QuizServer
