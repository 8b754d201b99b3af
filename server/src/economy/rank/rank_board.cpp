/*
 * Ranks one day's runs, assigns prizes and works out how far a player is from one. It is plain
 * computation on its arguments; BuildRankBoard produces the ordered board that the other board
 * functions expect.
 */
#include "server/src/economy/rank/rank_board.h"

#include <algorithm>
#include <array>

namespace QuizServer {
namespace {

constexpr std::array kTopPrizes{2000, 1000, 500};
constexpr int kOtherPrize = 100;

}  // namespace

// Places 1 to 3 take the table's prizes, 4 to 10 the flat 100, and anything else 0.
int RankPrizeFor(int ranking) {
    if (ranking < 1 || ranking > kPrizePlaces) {
        return 0;
    }
    return ranking <= static_cast<int>(kTopPrizes.size()) ? kTopPrizes[static_cast<std::size_t>(ranking - 1)]
                                                          : kOtherPrize;
}

std::vector<RankPlace> BuildRankBoard(std::vector<RankEntry> entries) {
    std::erase_if(entries, [](const RankEntry& entry) { return entry.best_run <= 0; });
    std::sort(entries.begin(), entries.end(), [](const RankEntry& a, const RankEntry& b) {
        if (a.best_run != b.best_run) {
            return a.best_run > b.best_run;
        }
        return a.user_id < b.user_id;
    });
    // The cut has to follow the sort, or it would drop entries by input order instead of the
    // shortest runs.
    if (entries.size() > static_cast<std::size_t>(kRankBoardSize)) {
        entries.resize(static_cast<std::size_t>(kRankBoardSize));
    }
    std::vector<RankPlace> board;
    board.reserve(entries.size());
    for (const auto& entry : entries) {
        const int ranking = static_cast<int>(board.size()) + 1;
        // A good place alone does not win: first place with a run of 2 gets 0, with a run of 3 it
        // gets 2000.
        board.push_back({entry, ranking, entry.best_run >= kMinRunForPrize ? RankPrizeFor(ranking) : 0});
    }
    return board;
}

std::optional<RankPlace> FindRankPlace(const std::vector<RankPlace>& board, int64_t userId) {
    const auto it = std::find_if(board.begin(), board.end(),
                                 [userId](const RankPlace& place) { return place.entry.user_id == userId; });
    if (it == board.end()) {
        return std::nullopt;
    }
    return *it;
}

// With a run of 5 on the tenth place and an own run of 4, the target is 6 and the answer 2. With
// fewer than ten places taken, the minimum run alone sets the target.
int RunNeededForPrize(const std::vector<RankPlace>& board, int ownRun) {
    int target = kMinRunForPrize;
    if (board.size() >= static_cast<std::size_t>(kPrizePlaces)) {
        // Ties go to the older player, so the last prize place has to be beaten.
        target = std::max(target, board[static_cast<std::size_t>(kPrizePlaces - 1)].entry.best_run + 1);
    }
    return std::max(1, target - ownRun);
}

}  // namespace QuizServer
