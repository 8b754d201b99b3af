/*
 * Exercises a source that is completed by hand and the tasks taken from it. Tests take tasks,
 * complete the source, then run a frame with Step, because awaiting code moves on in a frame and
 * not inside the completing call. The failing endings share one parameterised body, and the last
 * test completes the source from a worker thread.
 */
#include "engine/task/TaskCompletionSource.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/MainThread.hpp"
#include "tests/engine/task/FrameFixture.hpp"

namespace Engine {
namespace {

class TaskCompletionSourceTest : public Testing::FrameFixture {};

TEST_F(TaskCompletionSourceTest, EveryTaskTakenFromTheSourceGetsTheValue) {
    TaskCompletionSource<std::string> source;
    auto a = source.GetTask();
    auto b = source.GetTask();
    source.SetResult("done");
    // Taken after completion, so the source has to keep its value for later takers as well as
    // serve the tasks already waiting.
    auto late = source.GetTask();
    Step();
    EXPECT_EQ(a.Result(), "done");
    EXPECT_EQ(b.Result(), "done");
    EXPECT_EQ(late.Result(), "done");
}

TEST_F(TaskCompletionSourceTest, OnlyTheFirstCompletionCounts) {
    TaskCompletionSource<int> source;
    EXPECT_TRUE(source.TrySetResult(1));
    EXPECT_FALSE(source.TrySetResult(2));
    EXPECT_FALSE(source.TrySetCanceled());
    // The Try forms report a lost race by returning false, while SetResult treats a second
    // completion as a logic error.
    EXPECT_THROW(source.SetResult(3), std::logic_error);
    auto task = source.GetTask();
    Step();
    EXPECT_EQ(task.Result(), 1);
}

struct OutcomeCase {
    const char* name;
    void (*complete)(TaskCompletionSource<int>&);
    bool canceled;
};
class SourceOutcomeTest : public TaskCompletionSourceTest,
                          public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(SourceOutcomeTest, AwaitersEndTheWayTheSourceEnded) {
    // The optional lets the test destroy the source before the frame runs. In the last row that
    // destruction is itself what ends the task, which has to outlive its source.
    auto source = std::make_optional<TaskCompletionSource<int>>();
    auto task = source->GetTask();
    GetParam().complete(*source);
    source.reset();
    Step();
    // A cancelled task counts as faulted too, so this holds for each row, and only IsCanceled
    // tells the endings apart.
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_EQ(task.IsCanceled(), GetParam().canceled);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, SourceOutcomeTest,
    ::testing::Values(OutcomeCase{"exception",
                                  [](TaskCompletionSource<int>& s) {
                                      s.SetException(std::make_exception_ptr(std::runtime_error("boom")));
                                  },
                                  false},
                      OutcomeCase{"canceled", [](TaskCompletionSource<int>& s) { s.SetCanceled(); }, true},
                      OutcomeCase{"destroyed_without_completing", [](TaskCompletionSource<int>&) {}, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TaskCompletionSourceTest, CancellingOneAwaiterLeavesTheSourceAndTheOthers) {
    TaskCompletionSource<> source;
    CancellationTokenSource cts;
    auto canceled = source.GetTask(cts.Token());
    auto other = source.GetTask();
    cts.Cancel();
    Step();
    EXPECT_TRUE(canceled.IsCanceled());
    EXPECT_FALSE(source.IsCompleted());
    // The token ended only the task it was given to. The source is still open here, otherwise this
    // call would throw.
    source.SetResult();
    Step();
    EXPECT_TRUE(other.IsCompletedSuccessfully());
}

TEST_F(TaskCompletionSourceTest, CompletionFromAnotherThreadResumesTheAwaiterOnTheMainThread) {
    TaskCompletionSource<int> source;
    bool onMainThread = false;
    auto body = [&]() -> Task<int> {
        const int v = co_await source.GetTask();
        onMainThread = MainThread::IsMainThread();
        co_return v;
    };
    Step();  // binds the main thread
    auto task = body();
    std::thread worker([&] { source.SetResult(9); });
    // Joining first guarantees that SetResult has returned, so the next two checks see a completed
    // source whose awaiter still waits for a frame.
    worker.join();
    EXPECT_TRUE(source.IsCompleted());
    EXPECT_FALSE(task.IsCompleted());
    Step();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 9);
    EXPECT_TRUE(onMainThread);
}

}  // namespace
}  // namespace Engine
