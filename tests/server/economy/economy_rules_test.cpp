// The rule tables of the economy, checked on their own; the endpoints are tested over HTTP.
#include <gtest/gtest.h>

#include "server/src/economy/money.h"
#include "server/src/economy/rank/rank_board.h"
#include "server/src/economy/scratch/scratch_card_kinds.h"
#include "server/src/economy/scratch/scratch_period.h"
#include "server/src/economy/wheel/wheel_prizes.h"

namespace QuizServer {
namespace {

// Always answers the same number, clamped into the asked range.
class FixedRandom final : public EconomyRandom {
public:
    explicit FixedRandom(int64_t value) : m_value(value) {}
    // A value above the range yields its upper end: 1'000'000 asked for 0 to 99 gives 99.
    // std::clamp requires lo <= hi, so callers must not pass an empty range.
    int64_t Uniform(int64_t lo, int64_t hi) override { return std::clamp(m_value, lo, hi); }

private:
    int64_t m_value;
};

TEST(Money, WritesYuanFromFen) {
    // Amounts are whole fen, 100 to the yuan, and the fraction is padded: 5 fen becomes "0.05".
    const std::pair<int64_t, const char*> twoDecimals[] = {
        {0, "0.00"}, {5, "0.05"}, {30, "0.30"}, {12345, "123.45"}};
    for (const auto& [fen, text] : twoDecimals) {
        EXPECT_EQ(YuanWithTwoDecimals(fen), text);
    }
    // The short form drops trailing zeros of the fraction only: 30 gives "0.3" and 100 gives "1",
    // but 30000 keeps the zeros of "300".
    const std::pair<int64_t, const char*> shortForms[] = {{30, "0.3"},     {50, "0.5"},    {100, "1"},
                                                          {1234, "12.34"}, {30000, "300"}, {0, "0"}};
    for (const auto& [fen, text] : shortForms) {
        EXPECT_EQ(YuanShort(fen), text);
    }
    EXPECT_THROW(YuanShort(-1), std::invalid_argument);
}

TEST(WheelPrizes, TheFirstSpinWinsAWithdrawChance) {
    FixedRandom random(0);
    // The second argument is 0 for a first spin, and the flag says whether a withdraw chance is
    // already open.
    const auto prize = DrawWheelPrize(random, 0, false);
    EXPECT_EQ(prize.type, WheelPrizeType::WithdrawChance);
    EXPECT_EQ(prize.amount, 30);
}

TEST(WheelPrizes, NoSecondWithdrawChanceIsDrawnWhileOneIsOpen) {
    // Sweep the whole range of the draw: with a chance open no pick lands on one.
    for (int64_t pick = 0; pick < 200; ++pick) {
        FixedRandom random(pick);
        // An open chance overrides even the first-spin rule tested above.
        EXPECT_NE(DrawWheelPrize(random, 0, true).type, WheelPrizeType::WithdrawChance) << pick;
        EXPECT_NE(DrawWheelPrize(random, 5, true).type, WheelPrizeType::WithdrawChance) << pick;
    }
    // Clamping turns this into the highest pick, which does land on a withdraw chance when none is
    // open. Without this check the sweep would also pass if later spins could not draw one at all.
    FixedRandom last(1'000'000);
    EXPECT_EQ(DrawWheelPrize(last, 5, false).type, WheelPrizeType::WithdrawChance);
}

TEST(ScratchCardKinds, AllowsThePrizeOrItsDoubleOrAConsolationUpToItsCap) {
    const ScratchCardKind cashCard{2, kCardRewardCash, 2};  // 2 yuan
    const ScratchCardKind coinCard{1, kCardRewardCoins, 1000};
    struct Case {
        // A reference is enough here, since both cards are locals that outlive the case table.
        const ScratchCardKind& card;
        int type;
        int64_t amount;
        bool allowed;
    };
    // Cash amounts are in fen, so the 2 yuan card allows 200 or its double 400, but not 300 in
    // between. With the cap of 30 a consolation may also be doubled, so 60 passes and 61 fails.
    // Type 3 is neither cash nor coins.
    const Case cases[] = {
        {cashCard, 1, 200, true},  {cashCard, 1, 400, true},   {cashCard, 1, 300, false},
        {cashCard, 2, 60, true},   {cashCard, 2, 200, false},  // coins: only a consolation
        {cashCard, 1, 60, true},   {cashCard, 1, 61, false},   {cashCard, 1, 0, false},
        {cashCard, 1, -5, false},  {cashCard, 3, 200, false},  {coinCard, 2, 1000, true},
        {coinCard, 2, 2000, true}, {coinCard, 1, 1000, false}, {coinCard, 2, 1500, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsCardRewardAllowed(c.card, c.type, c.amount, 30), c.allowed)
            << c.card.no << " " << c.type << " " << c.amount;
    }
}

TEST(ScratchPeriod, SplitsTheDayAtNoonAndSixInTheEvening) {
    // Each boundary second opens the new period: 43200 is 12:00 and 64800 is 18:00, while the
    // second before each still belongs to the old one.
    const std::pair<int64_t, int> cases[] = {{0, 0},     {43199, 0}, {43200, 1},
                                             {64799, 1}, {64800, 2}, {86399, 2}};
    for (const auto& [seconds, index] : cases) {
        EXPECT_EQ(ScratchPeriodAt("2024-05-01", seconds).index, index) << seconds;
    }
    EXPECT_EQ(ScratchPeriodAt("2024-05-01", 50000).Key(), "2024-05-01/1");
    // The end is exclusive: 86400 is the end of the last period, but as a time of day it is
    // refused.
    EXPECT_EQ(ScratchPeriodEnd(2), 86400);
    EXPECT_THROW(ScratchPeriodAt("2024-05-01", 86400), std::invalid_argument);
}

TEST(RankBoard, OrdersByRunThenByTheOlderPlayerAndPaysTheTopPlaces) {
    // Entries are unsorted on purpose, with a tie between players 3 and 1 and a run of 0.
    std::vector<RankEntry> entries{{3, 5}, {2, 9}, {1, 5}, {4, 0}, {5, 2}};
    const auto board = BuildRankBoard(entries);
    ASSERT_EQ(board.size(), 4u);  // a run of 0 is not ranked
    EXPECT_EQ(board[0].entry.user_id, 2);
    EXPECT_EQ(board[1].entry.user_id, 1);  // same run as player 3, older player
    EXPECT_EQ(board[2].entry.user_id, 3);
    EXPECT_EQ(board[0].reward_cash, 2000);
    EXPECT_EQ(board[2].reward_cash, 500);
    EXPECT_EQ(board[3].reward_cash, 0);  // run 2 is below the prize run
    // Prize places are still free, so only the minimum run of 3 is missing: 3 - 2 = 1.
    EXPECT_EQ(RunNeededForPrize(board, 2), 1);
}

TEST(RankBoard, KeepsTwentyPlacesAndAsksToBeatTheLastPrizePlace) {
    std::vector<RankEntry> entries;
    for (int64_t id = 1; id <= 25; ++id) {
        // Ids 1 to 25 get runs of 29 down to 5, so place and id coincide on the board.
        entries.push_back({id, static_cast<int>(30 - id)});
    }
    const auto board = BuildRankBoard(entries);
    ASSERT_EQ(board.size(), static_cast<std::size_t>(kRankBoardSize));
    EXPECT_EQ(board[9].reward_cash, 100);
    // Place 11 has a run of 19, well above the minimum, but the prizes end at place 10.
    EXPECT_EQ(board[10].reward_cash, 0);
    // Player 21 has a run but falls just outside the twenty places.
    EXPECT_FALSE(FindRankPlace(board, 21).has_value());
    // Place 10 has a run of 20: a run of 19 needs 2 more to beat it.
    EXPECT_EQ(RunNeededForPrize(board, 19), 2);
}

}  // namespace
}  // namespace QuizServer
