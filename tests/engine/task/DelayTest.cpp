/*
 * Checks the awaitable waits that are driven by frames: delays in different kinds of time, frame
 * counts, conditions, the end of a frame, and their cancellation. Tests start a wait or a
 * coroutine, advance frames or the clock by hand, and look at the frame in which the task ended. A
 * wait that is still open counts in TaskScheduler::PendingCount(), which shows whether a finished
 * or cancelled one was really removed.
 */
#include "engine/task/Delay.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/task/TaskCompletionSource.hpp"
#include "tests/engine/task/FrameFixture.hpp"

namespace Engine {
namespace {

class DelayTest : public Testing::FrameFixture {
protected:
    // Runs frames until `task` completes; returns the frames run, or -1 after `limit`.
    template <class T>
    int FramesUntilDone(const Task<T>& task, int limit, double dt = 0.1) {
        // Runs the frame before looking at the task, so the smallest possible result is 1.
        for (int frame = 1; frame <= limit; ++frame) {
            Step(dt);
            if (task.IsCompleted()) {
                return frame;
            }
        }
        return -1;
    }
};

TEST_F(DelayTest, ScaledDelayEndsInTheFrameWhoseGameTimeReachesIt) {
    auto delay = Delay(1.0);
    EXPECT_EQ(FramesUntilDone(delay, 20), 10);
    EXPECT_TRUE(delay.IsCompletedSuccessfully());
}

struct FrozenTimeCase {
    const char* name;
    TimeKind kind;
    // Whether the delay is expected to end while game time stands still.
    bool ends;
};
class FrozenTimeDelayTest : public DelayTest, public ::testing::WithParamInterface<FrozenTimeCase> {};

TEST_P(FrozenTimeDelayTest, OnlyDelaysOutsideGameTimeEndWhileTimeScaleIsZero) {
    Time::SetTimeScale(0.0f);
    auto delay = Delay(0.5, GetParam().kind);
    const int frames = FramesUntilDone(delay, 100);
    if (GetParam().ends) {
        // Half a second at 0.1 per frame takes five frames, as these kinds of time ignore the
        // scale.
        EXPECT_EQ(frames, 5);
    } else {
        EXPECT_EQ(frames, -1);
        // The scaled delay is still waiting after 100 frames; it was neither finished nor dropped.
        EXPECT_EQ(TaskScheduler::PendingCount(), 1u);
    }
}

// The last argument turns the case name into the test name, so the names must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(Kinds, FrozenTimeDelayTest,
                         ::testing::Values(FrozenTimeCase{"scaled", TimeKind::Scaled, false},
                                           FrozenTimeCase{"unscaled", TimeKind::Unscaled, true},
                                           FrozenTimeCase{"realtime", TimeKind::Realtime, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(DelayTest, RealtimeDelayReadsTheLiveClockAtTheNextFrameUpdate) {
    auto delay = Delay(2.0, TimeKind::Realtime);
    AdvanceRealTime(5.0);  // e.g. the app was paused: no frames ran
    // The frame itself adds no time, so the delay can end here just because it reads the clock,
    // which has moved 5 seconds past a 2 second wait.
    Step(0.0);
    EXPECT_TRUE(delay.IsCompleted());
}

TEST_F(DelayTest, DelayFrameResumesOnExactlyTheNthFrameAfterTheCall) {
    int64_t startFrame = -1;
    int64_t resumedFrame = -1;
    // The captures live in this lambda object and not in the coroutine frame, so the lambda must
    // outlive the flow.
    auto body = [&]() -> Task<> {
        startFrame = Time::frameCount();
        co_await DelayFrame(5);
        resumedFrame = Time::frameCount();
    };
    // Declared outside the hook so that the task stays alive after the hook returns.
    Task<> flow;
    auto hook = FrameLoop::Instance().AddHook(FramePhase::Update, 0, [&] {
        // Starts the flow inside the Update of frame 2, so the wait of five frames must end in
        // frame 2 + 5 = 7.
        if (Time::frameCount() == 2) {
            flow = body();
        }
    });
    Steps(10);
    FrameLoop::Instance().RemoveHook(hook);
    EXPECT_EQ(startFrame, 2);
    EXPECT_EQ(resumedFrame, 7);
}

TEST_F(DelayTest, NextFrameCalledFromAResumedCoroutineWaitsForTheFollowingFrame) {
    std::vector<int64_t> frames;
    auto body = [&]() -> Task<> {
        for (int i = 0; i < 3; ++i) {
            // In the second and third rounds this is called while the scheduler is resuming
            // coroutines. The new wait must not be served in that same pass, or one frame would
            // appear several times in the list.
            co_await NextFrame();
            frames.push_back(Time::frameCount());
        }
    };
    auto flow = body();
    Steps(5);
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 2, 3}));
}

TEST_F(DelayTest, LoopOfZeroDelaysResumesOncePerFrame) {
    int resumptions = 0;
    CancellationTokenSource stop;
    auto body = [&]() -> Task<> {
        for (;;) {
            // Even a zero delay has to suspend until the next frame; otherwise this endless loop
            // would never give control back. The token is its only way out.
            co_await Delay(0.0, stop.Token());
            ++resumptions;
        }
    };
    auto flow = body();
    Steps(3);
    EXPECT_EQ(resumptions, 3);
    stop.Cancel();
    Step();
    EXPECT_TRUE(flow.IsCanceled());
}

TEST_F(DelayTest, WaitUntilChecksItsConditionOncePerFrameUpdate) {
    int checks = 0;
    int value = 0;
    auto wait = WaitUntil([&] {
        ++checks;
        return value >= 3;
    });
    EXPECT_EQ(checks, 1) << "checked once when called";
    // Two frames add two checks to the one made by the call itself, which makes three.
    Steps(2);
    EXPECT_EQ(checks, 3);
    EXPECT_FALSE(wait.IsCompleted());
    value = 3;
    Step();
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
    Steps(2);
    // The fourth check, in the frame after the value changed, ended the wait. The condition may
    // refer to things that are gone later, so it must not be called again.
    EXPECT_EQ(checks, 4) << "not checked after it ended";
}

TEST_F(DelayTest, WaitWhileWhoseConditionIsAlreadyFalseCompletesInline) {
    auto wait = WaitWhile([] { return false; });
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
}

TEST_F(DelayTest, ConditionThatThrowsEndsTheWaitWithItsError) {
    int checks = 0;
    auto wait = WaitUntil([&]() -> bool {
        // The first check happens inside the call to WaitUntil, so the second one falls into the
        // frame run by Step(). The exception must end up in the task and not leave Step().
        if (++checks == 2) {
            throw std::runtime_error("condition broke");
        }
        return false;
    });
    Step();
    ASSERT_TRUE(wait.IsFaulted());
    EXPECT_THROW(wait.Result(), std::runtime_error);
}

TEST_F(DelayTest, WaitForEndOfFrameResumesInThatPhaseOfTheSameFrame) {
    int64_t resumedFrame = -1;
    bool inEndOfFrame = false;
    auto body = [&]() -> Task<> {
        co_await WaitForEndOfFrame();
        resumedFrame = Time::frameCount();
        inEndOfFrame = FrameLoop::Instance().InPhase(FramePhase::EndOfFrame);
    };
    Task<> flow;
    auto hook = FrameLoop::Instance().AddHook(FramePhase::Update, 0, [&] {
        // Starting in the Update of frame 2 leaves the end of that same frame still ahead, so the
        // flow resumes without waiting for frame 3.
        if (Time::frameCount() == 2) {
            flow = body();
        }
    });
    Steps(3);
    FrameLoop::Instance().RemoveHook(hook);
    EXPECT_EQ(resumedFrame, 2);
    EXPECT_TRUE(inEndOfFrame);
}

TEST_F(DelayTest, TokenCancelledBeforeTheDelayFailsItAtOnce) {
    CancellationTokenSource cts;
    cts.Cancel();
    auto delay = Delay(1.0, cts.Token());
    EXPECT_TRUE(delay.IsCanceled());
    // A wait that is cancelled before it begins is not handed to the scheduler at all.
    EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
}

TEST_F(DelayTest, TokenCancelledDuringTheDelayEndsItAndFreesTheWaiter) {
    CancellationTokenSource cts;
    auto sentinel = std::make_shared<int>(0);
    // Watches the coroutine frame from outside. The pointer is moved into the coroutine's
    // parameter, so it expires when that frame is freed.
    std::weak_ptr<int> watch = sentinel;
    bool reachedTheEnd = false;
    auto body = [&](std::shared_ptr<int> held) -> Task<> {
        co_await Delay(100.0, cts.Token());
        // Would become true if the delay ended normally, so it shows that the code after the await
        // was skipped.
        reachedTheEnd = *held == 0;
    };
    body(std::move(sentinel)).Forget();
    Steps(2);
    EXPECT_FALSE(watch.expired());
    cts.Cancel();
    Step();
    EXPECT_TRUE(watch.expired()) << "the waiting coroutine frame was not freed";
    EXPECT_FALSE(reachedTheEnd);
    EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
}

// An owner whose flow uses its members after an await: destroying the owner cancels
// its token, so the flow must end without touching the freed members (ASan checks).
class Owner {
public:
    // Runs while the members still exist, so the token is cancelled before m_blinks goes away.
    ~Owner() { m_destroy.Cancel(); }
    Task<> Blink() {
        for (;;) {
            // A cancelled token makes this await throw, which leaves the loop before the member
            // below is touched.
            co_await Delay(0.1, m_destroy.Token());
            ++m_blinks;
        }
    }
    int Blinks() const { return m_blinks; }

private:
    CancellationTokenSource m_destroy;
    int m_blinks = 0;
};

TEST_F(DelayTest, FlowOfADestroyedOwnerEndsWithoutResumingIntoIt) {
    auto owner = std::make_unique<Owner>();
    auto flow = owner->Blink();
    Steps(3, 0.1);
    EXPECT_EQ(owner->Blinks(), 3);
    // The flow is still waiting in its fourth delay here. The frames that follow would resume it
    // into freed memory if the cancellation did not reach it.
    owner.reset();
    Steps(3, 0.1);
    EXPECT_TRUE(flow.IsCanceled());
}

TEST_F(DelayTest, ResetForTestsEndsEveryPendingWait) {
    auto a = Delay(10.0);
    auto b = DelayFrame(100);
    auto c = WaitUntil([] { return false; });
    auto d = WaitForEndOfFrame();
    // One entry for each kind of wait. No frame runs in this test, so even the end-of-frame wait
    // is still open.
    EXPECT_EQ(TaskScheduler::PendingCount(), 4u);
    TaskScheduler::ResetForTests();
    EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
    for (auto* task : {&a, &b, &c, &d}) {
        // The tasks end as cancelled instead of staying open, so code waiting on them is released
        // too.
        EXPECT_TRUE(task->IsCanceled());
    }
}

}  // namespace
}  // namespace Engine
