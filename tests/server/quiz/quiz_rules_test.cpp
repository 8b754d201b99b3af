#include "server/src/quiz/quiz_progress.h"

#include <gtest/gtest.h>

using QuizServer::QuizCounters;
using QuizServer::QuizRules;

TEST(QuizRules, WithdrawTargetFollowsTheQuestionCount) {
    const std::pair<std::int64_t, std::int64_t> cases[] = {{0, 5},    {5, 5},    {6, 20},
                                                           {100, 20}, {101, 30}, {500, 30}};
    for (const auto& [total, target] : cases) {
        EXPECT_EQ(QuizRules::WithdrawTarget(total), target) << total;
    }
}

TEST(QuizRules, AWrongAnswerCountsTheQuestionAndResetsTheStreak) {
    QuizCounters c;
    c = QuizRules::ApplyResult(c, true, 0);
    c = QuizRules::ApplyResult(c, true, 0);
    EXPECT_EQ(c.streak, 2);
    c = QuizRules::ApplyResult(c, false, 0);
    EXPECT_EQ(c.total, 3);
    EXPECT_EQ(c.right, 2);
    EXPECT_EQ(c.streak, 0);
}

TEST(QuizRules, TheFifthRightAnswerOpensAWheelChanceForTenMinutes) {
    QuizCounters c;
    for (int i = 0; i < 4; ++i) {
        c = QuizRules::ApplyResult(c, true, 1000);
    }
    EXPECT_FALSE(QuizRules::HasWheelChance(c, 1000));
    c = QuizRules::ApplyResult(c, true, 1000);
    EXPECT_EQ(c.right, 5);
    EXPECT_EQ(c.nextWheelNeed, 5);  // stays while the chance was just reached
    EXPECT_EQ(c.wheelChanceUntil, 1600);
    EXPECT_TRUE(QuizRules::HasWheelChance(c, 1599));
    EXPECT_FALSE(QuizRules::HasWheelChance(c, 1600));
}

TEST(QuizRules, TheNextNeedMovesOnByTheTargetOfTheNewQuestionCount) {
    QuizCounters c;
    for (int i = 0; i < 5; ++i) {
        c = QuizRules::ApplyResult(c, true, 0);
    }
    c = QuizRules::ApplyResult(c, false, 0);  // question 6: target 20
    EXPECT_EQ(c.nextWheelNeed, 25);
    while (c.right < 25) {
        c = QuizRules::ApplyResult(c, true, 50);
    }
    EXPECT_EQ(c.wheelChanceUntil, 650);
    EXPECT_EQ(c.total, 26);
    c = QuizRules::ApplyResult(c, true, 60);
    EXPECT_EQ(c.nextWheelNeed, 45);
    // Above 100 questions the step is 30.
    QuizCounters late{.total = 120, .right = 90, .streak = 0, .nextWheelNeed = 90, .wheelChanceUntil = 0};
    late = QuizRules::ApplyResult(late, true, 0);
    EXPECT_EQ(late.nextWheelNeed, 120);
}
