/*
 * Holds the fixed table of card kinds and decides whether a claimed amount fits a card. Grants
 * pick from the table, while a credit first looks up the kind by number and then checks the
 * amount.
 */
#include "server/src/economy/scratch/scratch_card_kinds.h"

#include <array>

#include "server/src/economy/table_lookup.h"

namespace QuizServer {
namespace {

// These run opposite to kCardRewardCoins (1) and kCardRewardCash (2), so the two sets must not be
// mixed.
constexpr int kSubmitCash = 1;
constexpr int kSubmitCoins = 2;
constexpr int64_t kVideoMultiplier = 2;

constexpr std::array kKinds{
    ScratchCardKind{1, kCardRewardCoins, 1000}, ScratchCardKind{2, kCardRewardCash, 1},
    ScratchCardKind{3, kCardRewardCoins, 2000}, ScratchCardKind{4, kCardRewardCash, 2},
    ScratchCardKind{5, kCardRewardCoins, 5000}, ScratchCardKind{6, kCardRewardCash, 5},
};

}  // namespace

std::span<const ScratchCardKind> ScratchCardKinds() {
    return kKinds;
}

std::optional<ScratchCardKind> FindScratchCardKind(int no) {
    return FindRowBy(ScratchCardKinds(), &ScratchCardKind::no, no);
}

bool IsCardRewardAllowed(const ScratchCardKind& card, int submitRewardType, int64_t amount,
                         int64_t consolationCap) {
    if ((submitRewardType != kSubmitCash && submitRewardType != kSubmitCoins) || amount <= 0) {
        return false;
    }
    const bool cashCard = card.reward_type == kCardRewardCash;
    const bool prizeCurrency = cashCard == (submitRewardType == kSubmitCash);
    // Cash prizes are whole yuan but claims are in fen: card 4 holds 2 yuan, so 200 or 400 passes
    // as its prize.
    const int64_t prize = cashCard ? int64_t{card.reward_num} * 100 : card.reward_num;
    if (prizeCurrency && (amount == prize || amount == prize * kVideoMultiplier)) {
        return true;
    }
    // Other amounts, in either currency, must fit twice the cap. With a cap of 0 only the exact
    // prizes pass.
    return amount <= consolationCap * kVideoMultiplier;
}

}  // namespace QuizServer
