#pragma once

#include <optional>
#include <set>
#include <span>

namespace QuizServer {

// One answer challenge: reach `need_quiz_count` right answers, claim `reward` fen of cash
// (reward type 1, claimed after a rewarded video on the client).
struct ChallengeMilestone {
    int id;
    int need_quiz_count;
    int reward_type;
    int reward;
};

enum class ChallengeStatus : int { Locked = 0, Claimable = 1, Claimed = 2 };

// The milestones in order: 14, 50, 100 and 200 right answers.
std::span<const ChallengeMilestone> ChallengeMilestones();

std::optional<ChallengeMilestone> FindChallengeMilestone(int id);

ChallengeStatus ChallengeStatusOf(const ChallengeMilestone& milestone, int rightAnswers,
                                  const std::set<int>& claimedIds);

// Checks a claim; 0 when it may go ahead, else the reply code. Milestones are claimed in
// order (20301 while an earlier one is claimable) and one a day (20302).
int CheckChallengeClaim(int id, int rightAnswers, const std::set<int>& claimedIds, bool claimedToday);

}  // namespace QuizServer
