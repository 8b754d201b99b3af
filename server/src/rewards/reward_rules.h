#pragma once

#include <cstdint>

#include "server/src/rewards/reward_sources.h"
#include "server/src/rewards/reward_tiers.h"

namespace QuizServer {

class TimeZone;

// The reward sources this family owns.
inline constexpr int kSourcePass = 2;    // the right-answer cash reward
inline constexpr int kSourceCard = 3;    // scratch-card reward (the scratch-card family's rule)
inline constexpr int kSourceWheel = 4;   // wheel prize (credited by the spin itself)
inline constexpr int kSourceBubble = 5;  // the floating red-packet bubble

inline constexpr std::int64_t kBubblesPerDay = 20;
// Bubbles float over the quiz from its fifth question on.
inline constexpr std::int64_t kFirstBubbleQuestion = 5;

// Once per question: the reward of the current question (doubled at most once by a
// video), in cash, within the player's tier, unless pass rewards have stopped.
RewardSourcePolicy PassRewardPolicy(const RewardTiers& tiers, const TimeZone& zone);
// At most one bubble per question from the fifth on, kBubblesPerDay a day, in cash,
// each at most a doubled pass reward of the player's tier.
RewardSourcePolicy BubbleRewardPolicy(const RewardTiers& tiers, const TimeZone& zone);

}  // namespace QuizServer
