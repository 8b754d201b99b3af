/*
 * Checks how WhenAll and WhenAny combine several tasks into one. Small coroutines built on Delay
 * end at chosen times, and the tests advance the manual clock in steps of 0.1 seconds to look at
 * the combined task just before and just after it should end. Errors, cancelled losers and an
 * empty input are covered as well.
 */
#include "engine/task/WhenAll.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/task/Delay.hpp"
#include "tests/engine/task/FrameFixture.hpp"

namespace Engine {
namespace {

class WhenAllTest : public Testing::FrameFixture {};

Task<int> ValueAfter(double seconds, int value, CancellationToken token = {}) {
    co_await Delay(seconds, token);
    co_return value;
}

Task<> FailAfter(double seconds, const char* message) {
    co_await Delay(seconds);
    throw std::runtime_error(message);
}

TEST_F(WhenAllTest, WhenAllEndsWithTheLastTaskAndKeepsArgumentOrder) {
    std::vector<Task<int>> tasks;
    // The tasks end in the order 2, 3, 1, but the results come back as 1, 2, 3, by position. After
    // 0.2 s the first one still runs, and the third step ends it.
    tasks.push_back(ValueAfter(0.3, 1));
    tasks.push_back(ValueAfter(0.1, 2));
    tasks.push_back(ValueAfter(0.2, 3));
    auto all = WhenAll(std::move(tasks));
    Steps(2, 0.1);
    EXPECT_FALSE(all.IsCompleted());
    Step(0.1);
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));
}

TEST_F(WhenAllTest, WhenAllRethrowsTheFirstFailureOnlyAfterEveryTaskEnded) {
    Testing::LogCapture log;
    // The error at 0.1 s comes earlier in time, yet "second" is the one rethrown because its task
    // is the earlier argument. The plain delay keeps the whole open until 0.3 s.
    auto all = WhenAll(FailAfter(0.2, "second"), Delay(0.3), FailAfter(0.1, "first-in-time"));
    Steps(2, 0.1);
    EXPECT_FALSE(all.IsCompleted());
    Step(0.1);
    ASSERT_TRUE(all.IsFaulted());
    try {
        all.Result();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "second");
    }
    EXPECT_FALSE(log.Contains("first-in-time")) << "errors WhenAll awaited are observed";
}

TEST_F(WhenAllTest, WhenAnyEndsWithTheFirstTaskToEnd) {
    std::vector<Task<int>> tasks;
    tasks.push_back(ValueAfter(0.3, 10));
    tasks.push_back(ValueAfter(0.1, 20));
    auto any = WhenAny(std::move(tasks));
    Step(0.1);
    ASSERT_TRUE(any.IsCompleted());
    // The index is the winner's position in the vector, not its rank in time.
    EXPECT_EQ(any.Result().index, 1u);
    EXPECT_EQ(any.Result().value, 20);
}

TEST_F(WhenAllTest, WhenAnyPassesOnTheWinnersError) {
    auto any = WhenAny(Delay(1.0), []() -> Task<> {
        co_await NextFrame();
        throw std::runtime_error("winner failed");
    }());
    Step();
    ASSERT_TRUE(any.IsFaulted());
    EXPECT_THROW(any.Result(), std::runtime_error);
}

TEST_F(WhenAllTest, WhenAnyCancelsTheLosersWaitsThroughItsToken) {
    Testing::LogCapture log;
    bool loserCanceled = false;
    bool loserFinished = false;
    // Operations are passed as functions so that WhenAny can start each one with a token that it
    // cancels once there is a winner.
    std::vector<std::function<Task<>(CancellationToken)>> operations;
    operations.emplace_back([&](CancellationToken token) -> Task<> {
        try {
            co_await Delay(5.0, token);
            loserFinished = true;
        } catch (const OperationCanceledException&) {
            loserCanceled = true;
            // Rethrowing lets the loser end as cancelled. Swallowing the exception would make it
            // end as a success.
            throw;
        }
    });
    operations.emplace_back([](CancellationToken token) -> Task<> { co_await Delay(0.2, token); });
    auto any = WhenAny(std::move(operations));
    Steps(2, 0.1);
    ASSERT_TRUE(any.IsCompleted());
    EXPECT_EQ(any.Result(), 1u);
    // The winner ended at 0.2 s. This extra frame lets the loser resume from its cancelled delay
    // and run its catch block.
    Step(0.1);
    EXPECT_TRUE(loserCanceled);
    EXPECT_FALSE(loserFinished);
    EXPECT_EQ(TaskScheduler::PendingCount(), 0u) << "the loser's delay still waits";
    EXPECT_TRUE(log.messages.empty()) << "a cancelled loser is not an error";
}

TEST_F(WhenAllTest, WhenAnyOfNothingIsAnError) {
    // With no task that could ever end, the result is faulted at once, before any frame runs.
    auto any = WhenAny(std::vector<Task<>>{});
    EXPECT_TRUE(any.IsFaulted());
    EXPECT_THROW(any.Result(), std::invalid_argument);
}

}  // namespace
}  // namespace Engine
