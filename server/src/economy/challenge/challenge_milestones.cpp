/*
 * Holds the fixed milestone table and the rules that turn a right-answer count and a set of
 * claimed ids into a status or a claim decision. It touches no storage: callers pass in the
 * player's state, and CheckChallengeClaim builds on the lookup and on ChallengeStatusOf.
 */
#include "server/src/economy/challenge/challenge_milestones.h"

#include <array>

#include "server/src/economy/economy_codes.h"
#include "server/src/economy/table_lookup.h"

namespace QuizServer {
namespace {

constexpr int kCashReward = 1;

constexpr std::array kMilestones{
    ChallengeMilestone{1, 14, kCashReward, 50},
    ChallengeMilestone{2, 50, kCashReward, 100},
    ChallengeMilestone{3, 100, kCashReward, 200},
    ChallengeMilestone{4, 200, kCashReward, 500},
};

}  // namespace

// The span points at a constant with static lifetime, so callers may keep it.
std::span<const ChallengeMilestone> ChallengeMilestones() {
    return kMilestones;
}

std::optional<ChallengeMilestone> FindChallengeMilestone(int id) {
    return FindRowBy(ChallengeMilestones(), &ChallengeMilestone::id, id);
}

ChallengeStatus ChallengeStatusOf(const ChallengeMilestone& milestone, int rightAnswers,
                                  const std::set<int>& claimedIds) {
    // Claimed is tested first, so a paid milestone stays claimed whatever the count says.
    if (claimedIds.contains(milestone.id)) {
        return ChallengeStatus::Claimed;
    }
    return rightAnswers >= milestone.need_quiz_count ? ChallengeStatus::Claimable : ChallengeStatus::Locked;
}

int CheckChallengeClaim(int id, int rightAnswers, const std::set<int>& claimedIds, bool claimedToday) {
    const auto milestone = FindChallengeMilestone(id);
    if (!milestone) {
        return EconomyCode::kUnknownChallenge;
    }
    switch (ChallengeStatusOf(*milestone, rightAnswers, claimedIds)) {
        case ChallengeStatus::Claimed:
            return EconomyCode::kAlreadyClaimed;
        case ChallengeStatus::Locked:
            return EconomyCode::kNotReached;
        case ChallengeStatus::Claimable:
            break;
    }
    // The requested milestone is reached here, so each one with a lower count is reached too and
    // is either claimed or blocking. With 120 right answers and only milestone 1 claimed, id 3 is
    // refused because of milestone 2, while id 2 passes.
    for (const auto& earlier : kMilestones) {
        if (earlier.need_quiz_count < milestone->need_quiz_count &&
            ChallengeStatusOf(earlier, rightAnswers, claimedIds) == ChallengeStatus::Claimable) {
            return EconomyCode::kEarlierUnclaimed;
        }
    }
    return claimedToday ? EconomyCode::kClaimedToday : 0;
}

}  // namespace QuizServer
