/*
 * Decides whether a pass or bubble reward may be credited. Each factory returns a policy that runs
 * in the caller's transaction, throws an ApiError with a reward code to refuse, and stores the
 * claim as its last step; changing the balance is left to the caller. The tier comes from the cash
 * balance before the credit, and the question number from the quiz counters.
 */
#include "server/src/rewards/reward_rules.h"

#include "server/src/core/api_error.h"
#include "server/src/core/time_zone.h"
#include "server/src/quiz/quiz_progress.h"
#include "server/src/rewards/reward_claims.h"
#include "server/src/rewards/reward_codes.h"

namespace QuizServer {

namespace {

// A reward popup's video doubles the amount once.
constexpr std::int64_t kDoubling = 2;

void RequireCashWithin(const RewardClaim& claim, std::int64_t maxSingle) {
    if (claim.currency != Currency::Cash) {
        throw ApiError(RewardCode::kWrongCurrency, "this reward is paid in cash");
    }
    // The claimed amount already includes any doubling. With a single reward of at most 30, a
    // claim of 60 passes and 61 is refused.
    if (claim.amount > kDoubling * maxSingle) {
        throw ApiError(RewardCode::kAmountOutOfBounds, "amount above what this reward pays");
    }
}

}  // namespace

RewardSourcePolicy PassRewardPolicy(const RewardTiers& tiers, const TimeZone& zone) {
    // Tiers and zone are captured by reference and must outlive the returned policy.
    return [&tiers, &zone](Transaction& tx, const RewardClaim& claim) {
        const Balances balances = Ledger::Read(tx, claim.player);
        if (tiers.PassRewardsStopped(balances.cash)) {
            throw ApiError(RewardCode::kPassRewardStopped, "pass rewards have stopped for this account");
        }
        RequireCashWithin(claim, tiers.ForCash(balances.cash).MaxPassRewardFen());
        const QuizCounters counters = QuizProgress::Read(tx, claim.player);
        // The claim is tied to the count of reported results, so a second one is refused until the
        // next result raises that count.
        if (!RewardClaims::Record(tx, claim.player, claim.source, counters.total, zone.DayNumber(claim.now),
                                  claim.amount, claim.now)) {
            throw ApiError(RewardCode::kNothingToCredit, "the reward of this question was already credited");
        }
    };
}

RewardSourcePolicy BubbleRewardPolicy(const RewardTiers& tiers, const TimeZone& zone) {
    return [&tiers, &zone](Transaction& tx, const RewardClaim& claim) {
        const Balances balances = Ledger::Read(tx, claim.player);
        // The stop of pass rewards is not consulted here; only the tier's bound applies to
        // bubbles.
        RequireCashWithin(claim, tiers.ForCash(balances.cash).MaxPassRewardFen());
        const QuizCounters counters = QuizProgress::Read(tx, claim.player);
        if (counters.total < kFirstBubbleQuestion) {
            throw ApiError(RewardCode::kNothingToCredit, "no bubble reward is due yet");
        }
        const std::int64_t day = zone.DayNumber(claim.now);
        // The count excludes the present claim: with 19 stored the twentieth passes, with 20 it is
        // refused.
        if (RewardClaims::CountOnDay(tx, claim.player, claim.source, day) >= kBubblesPerDay) {
            throw ApiError(RewardCode::kDailyLimit, "today's bubble rewards are used up");
        }
        // The source is part of the claim's key, so a bubble and a pass reward of the same
        // question do not block each other.
        if (!RewardClaims::Record(tx, claim.player, claim.source, counters.total, day, claim.amount,
                                  claim.now)) {
            throw ApiError(RewardCode::kNothingToCredit, "a bubble of this question was already credited");
        }
    };
}

}  // namespace QuizServer
