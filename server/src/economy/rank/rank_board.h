#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace QuizServer {

// One player's best run of right answers on one day.
struct RankEntry {
    int64_t user_id = 0;
    int best_run = 0;
};

struct RankPlace {
    RankEntry entry;
    int ranking = 0;      // 1-based
    int reward_cash = 0;  // fen; 0 without a prize
};

// Places shown on the board; the first kPrizePlaces of them win when their run is long enough.
inline constexpr int kRankBoardSize = 20;
inline constexpr int kPrizePlaces = 10;
inline constexpr int kMinRunForPrize = 3;

// The prize of a place, fen (0 outside the prize places).
int RankPrizeFor(int ranking);

// Orders a day's entries into the board: longer runs first; of equal runs the older player
// (lower id) first. Runs of 0 are not ranked; at most kRankBoardSize places.
std::vector<RankPlace> BuildRankBoard(std::vector<RankEntry> entries);

std::optional<RankPlace> FindRankPlace(const std::vector<RankPlace>& board, int64_t userId);

// Right answers in a row the player still needs for a prize place (at least 1).
int RunNeededForPrize(const std::vector<RankPlace>& board, int ownRun);

}  // namespace QuizServer
