/*
 * Pins down how Task coroutines start, suspend, resume and report errors. A typical test starts a
 * flow that runs at once up to an await on a TaskCompletionSource, completes that source, and
 * calls Step so that the flow resumes within a frame. Later tests cover errors that nobody looked
 * at, which have to reach the log, and handles that are moved or dropped while work is pending.
 */
#include "engine/task/Task.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/MainThread.hpp"
#include "engine/task/Delay.hpp"
#include "engine/task/TaskCompletionSource.hpp"
#include "tests/engine/task/FrameFixture.hpp"

namespace Engine {
namespace {

using Testing::FrameFixture;
using Testing::LogCapture;

class TaskTest : public FrameFixture {};

Task<int> Immediate(int value) {
    co_return value;
}

// Takes the inner task by value, so the coroutine's own frame keeps it alive across the
// suspension. That lets the long chain test move each level into the next.
Task<int> AddOneAfter(Task<int> inner) {
    const int value = co_await inner;
    co_return value + 1;
}

TEST_F(TaskTest, BodyRunsEagerlyUpToItsFirstSuspension) {
    std::vector<std::string> steps;
    TaskCompletionSource<> gate;
    // A coroutine lambda reads its captures through the lambda object, so the lambda is kept as a
    // named local that outlives the flow.
    auto flowBody = [&]() -> Task<> {
        steps.push_back("started");
        co_await gate.GetTask();
        steps.push_back("resumed");
    };
    auto flow = flowBody();
    EXPECT_EQ(steps, std::vector<std::string>{"started"});
    gate.SetResult();
    EXPECT_FALSE(flow.IsCompleted()) << "completion resumes awaiters in a frame, not inline";
    Step();
    EXPECT_EQ(steps, (std::vector<std::string>{"started", "resumed"}));
    EXPECT_TRUE(flow.IsCompletedSuccessfully());
}

TEST_F(TaskTest, TaskThatCompletesSynchronouslyIsAwaitedWithoutSuspending) {
    // No Step is needed: Immediate has already finished when it is awaited, so AddOneAfter runs
    // straight on and returns 41 + 1 = 42.
    auto outer = AddOneAfter(Immediate(41));
    ASSERT_TRUE(outer.IsCompleted());
    EXPECT_EQ(outer.Result(), 42);
}

TEST_F(TaskTest, AwaiterResumesInTheFrameUpdatePhaseOfTheFrameWhereTheSourceCompleted) {
    TaskCompletionSource<int> source;
    int64_t resumedFrame = -1;
    bool resumedInFrameUpdate = false;
    auto flowBody = [&]() -> Task<> {
        co_await source.GetTask();
        resumedFrame = Time::frameCount();
        resumedInFrameUpdate = FrameLoop::Instance().InPhase(FramePhase::FrameUpdate);
    };
    auto flow = flowBody();
    // Completes the source in the Update phase of frame 3. Seeing the awaiter resume in frame 3,
    // not 4, shows that FrameUpdate follows Update within the same frame.
    auto hook = FrameLoop::Instance().AddHook(FramePhase::Update, 0, [&] {
        if (Time::frameCount() == 3) {
            source.SetResult(7);
        }
    });
    Steps(4);
    // The hook captures locals by reference, so it has to be removed before the test returns.
    FrameLoop::Instance().RemoveHook(hook);
    EXPECT_EQ(resumedFrame, 3);
    EXPECT_TRUE(resumedInFrameUpdate);
}

TEST_F(TaskTest, WorkPostedToTheMainThreadRunsBeforeAwaitersResume) {
    std::vector<std::string> order;
    TaskCompletionSource<> source;
    auto flowBody = [&]() -> Task<> {
        co_await source.GetTask();
        order.push_back("awaiter");
    };
    auto flow = flowBody();
    source.SetResult();
    // Posted after the source was completed and yet expected to run first, so the order comes from
    // the stages of the frame and not from the order of these calls.
    MainThread::Post([&] { order.push_back("posted"); });
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "awaiter"}));
}

TEST_F(TaskTest, AwaitersOfOneSourceResumeInTheOrderTheyStartedWaiting) {
    TaskCompletionSource<> source;
    std::vector<int> order;
    std::vector<Task<>> flows;
    auto waitThenRecord = [&order, &source](int id) -> Task<> {
        co_await source.GetTask();
        order.push_back(id);
    };
    for (int i = 0; i < 4; ++i) {
        flows.push_back(waitThenRecord(i));
    }
    source.SetResult();
    Step();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(TaskTest, ExceptionTravelsThroughTwoLevelsOfAwait) {
    TaskCompletionSource<int> source;
    auto inner = [&]() -> Task<int> {
        const int v = co_await source.GetTask();
        if (v < 0) {
            throw std::runtime_error("negative input");
        }
        co_return v;
    };
    // The exception leaves at the co_await, so the multiplication is skipped and middle ends with
    // the same error for its own awaiter.
    auto middle = [&]() -> Task<int> { co_return co_await inner() * 2; };
    std::string caught;
    auto outerBody = [&]() -> Task<> {
        try {
            co_await middle();
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
    };
    auto outer = outerBody();
    source.SetResult(-1);
    Step();
    EXPECT_EQ(caught, "negative input");
    // The flow caught the exception itself, so its task ends as a success although both tasks
    // below it failed.
    EXPECT_TRUE(outer.IsCompletedSuccessfully());
}

TEST_F(TaskTest, LongChainThatCompletesAtOnceUnwindsWithoutDeepRecursion) {
    // Built level by level, so only the completion could recurse: each finished task
    // hands control to its awaiter by symmetric transfer instead of a nested resume.
#if defined(__OPTIMIZE__)
    constexpr int kLevels = 100000;  // deeper than the stack allows for nested resumes
#else
    constexpr int kLevels = 2000;  // unoptimised builds do not make the transfer a tail call
#endif
    TaskCompletionSource<int> source;
    Task<int> top = source.GetTask();
    for (int level = 0; level < kLevels; ++level) {
        // The source is still pending, so each new level runs only to its co_await and suspends
        // there. Nothing nests while the chain is being built.
        top = AddOneAfter(std::move(top));
    }
    source.SetResult(0);
    Step();
    ASSERT_TRUE(top.IsCompleted());
    // Starting from 0, each level adds one, so the result equals the number of levels, 2000 in an
    // unoptimised build. A skipped or repeated level would show up here.
    EXPECT_EQ(top.Result(), kLevels);
}

// How an unobserved error gets to the log: the flow ends after it was let go, or it
// had already ended when its handle went away.
struct UnobservedCase {
    const char* name;
    // When false, the flow fails while its handle is still held, and the report is due only once
    // the handle is let go.
    bool letGoBeforeTheError;
    bool useForget;
};

class UnobservedErrorTest : public TaskTest, public ::testing::WithParamInterface<UnobservedCase> {};

TEST_P(UnobservedErrorTest, ErrorTextReachesTheLogListener) {
    const UnobservedCase c = GetParam();
    LogCapture log;
    TaskCompletionSource<> gate;
    auto failingBody = [&]() -> Task<> {
        co_await gate.GetTask();
        // The row's name is part of the message, so the search in the log matches this row's error
        // and no other.
        throw std::runtime_error(std::string("lost error ") + c.name);
    };
    auto failing = failingBody();
    auto letGo = [&] {
        if (c.useForget) {
            failing.Forget();
        } else {
            // Assigning an empty task drops the old handle without a call to Forget, and the error
            // has to be reported on this path too.
            failing = Task<>();
        }
    };
    if (c.letGoBeforeTheError) {
        letGo();
    }
    gate.SetResult();
    Step();
    if (!c.letGoBeforeTheError) {
        EXPECT_FALSE(log.Contains("lost error")) << "still held: somebody may observe it";
        letGo();
    }
    EXPECT_TRUE(log.Contains(std::string("lost error ") + c.name));
}

// The rows pair both moments of letting go with both ways of doing it, which gives four
// combinations.
INSTANTIATE_TEST_SUITE_P(Cases, UnobservedErrorTest,
                         ::testing::Values(UnobservedCase{"forgotten_while_running", true, true},
                                           UnobservedCase{"dropped_while_running", true, false},
                                           UnobservedCase{"forgotten_after_failing", false, true},
                                           UnobservedCase{"dropped_after_failing", false, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TaskTest, ObservedErrorsAndCancellationsAreNotReportedAsUnobserved) {
    LogCapture log;
    {
        auto failingBody = []() -> Task<> {
            throw std::runtime_error("seen error");
            // Never reached, but the keyword makes the lambda a coroutine. Without it the call
            // itself would throw, instead of returning a failed task.
            co_return;
        };
        auto failing = failingBody();
        // Result rethrows the stored error, which counts as observing it, so destroying the task
        // at the end of this block adds nothing to the log.
        EXPECT_THROW(failing.Result(), std::runtime_error);
    }
    CancellationTokenSource cts;
    // Forgotten and then cancelled: the wait ends through its token long before ten seconds pass,
    // and a cancellation is not logged as a lost error.
    Delay(10.0, cts.Token()).Forget();
    cts.Cancel();
    Step();
    EXPECT_FALSE(log.Contains("seen error"));
    EXPECT_FALSE(log.Contains("canceled"));
}

TEST_F(TaskTest, ResultOfARunningTaskAndASecondAwaitAreErrors) {
    TaskCompletionSource<int> source;
    auto pending = source.GetTask();
    EXPECT_THROW(pending.Result(), std::logic_error);
    auto firstBody = [&]() -> Task<int> { co_return co_await pending; };
    auto first = firstBody();
    auto secondBody = [&]() -> Task<int> { co_return co_await pending; };
    // The first flow already waits on pending, so this second await fails at once. The task is
    // therefore complete without a Step, and the first awaiter still gets its 5 later.
    auto second = secondBody();
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_THROW(second.Result(), std::logic_error);
    source.SetResult(5);
    Step();
    EXPECT_EQ(first.Result(), 5);
}

TEST_F(TaskTest, TaskLetGoWhileAwaitedStillHandsItsResultToTheAwaiter) {
    TaskCompletionSource<std::string> source;
    auto inner = std::make_unique<Task<std::string>>(source.GetTask());
    std::string got;
    auto awaitBody = [&]() -> Task<> { got = co_await *inner; };
    auto outer = awaitBody();
    // The handle moves elsewhere while outer is suspended on it and is then forgotten, so delivery
    // of the result must not depend on the handle's address or on anyone still holding it.
    Task<std::string> moved = std::move(*inner);
    moved.Forget();
    source.SetResult("kept");
    Step();
    EXPECT_EQ(got, "kept");
    EXPECT_TRUE(outer.IsCompletedSuccessfully());
}

}  // namespace
}  // namespace Engine
