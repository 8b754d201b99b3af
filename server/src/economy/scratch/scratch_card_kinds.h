#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace QuizServer {

// A scratch-card kind. `no` and the prize match the rows of the client's shipped card
// table ("cardconfig": NO, Rewardtype, RewardNum); the client draws win or lose itself.
struct ScratchCardKind {
    int no;
    int reward_type;  // 1 coins, 2 cash (the card table's values)
    int reward_num;   // coins, or whole yuan
};

inline constexpr int kCardRewardCoins = 1;
inline constexpr int kCardRewardCash = 2;

// Cards granted per period; the first card of a period opens without a video.
inline constexpr int kCardsPerPeriod = 3;

std::span<const ScratchCardKind> ScratchCardKinds();

std::optional<ScratchCardKind> FindScratchCardKind(int no);

// What the reward submit of a completed card may credit ("/api/reward/submit" with
// source 3; reward type 1 cash in fen, 2 coins). The card's prize, or the consolation of a
// losing card up to `consolationCap` (in fen for cash, in coins for coins: the client
// computes both the same way), each at most doubled by the rewarded video.
bool IsCardRewardAllowed(const ScratchCardKind& card, int submitRewardType, int64_t amount,
                         int64_t consolationCap);

}  // namespace QuizServer
