/*
 * Drives FrameLoop one Step at a time on the fixture's manual clock and checks the order of phases
 * and hooks, the handling of errors and the time values of a frame. Hooks registered through the
 * fixture's Hook are removed in TearDown, which matters because the loop is one shared instance.
 * Most tests record calls in a local vector and compare it after the step.
 */
#include "engine/core/FrameLoop.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "tests/engine/core/CoreFixture.hpp"

namespace Engine {
namespace {

class FrameLoopTest : public Testing::CoreFixture {};

TEST_F(FrameLoopTest, PhasesRunInFrameOrderAndReportThemselves) {
    // The phases are listed out of frame order, so the expected sequence can't come from the order
    // of registration.
    const std::vector<std::pair<FramePhase, std::string>> phases = {
        {FramePhase::Render, "render"},           {FramePhase::Input, "input"},
        {FramePhase::LateUpdate, "late"},         {FramePhase::Update, "update"},
        {FramePhase::EndOfFrame, "end"},          {FramePhase::Tweens, "tweens"},
        {FramePhase::FrameUpdate, "frame-update"}};
    std::vector<std::string> order;
    for (const auto& [phase, name] : phases) {
        // The init captures copy phase and name, because C++17 does not let a lambda capture
        // structured bindings directly and the hook runs after this loop is over.
        Hook(phase, 0, [&order, phase = phase, name = name] {
            EXPECT_TRUE(FrameLoop::Instance().InPhase(phase));
            order.push_back(name);
        });
    }
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"input", "update", "frame-update", "tweens", "late", "end",
                                               "render"}));
    EXPECT_FALSE(FrameLoop::Instance().InPhase(FramePhase::Update));
}

TEST_F(FrameLoopTest, HooksOfOnePhaseRunByOrderThenByRegistration) {
    std::vector<int> order;
    // The number a hook records is its expected place, so the two hooks of order 5 give 3 and 4 by
    // registration.
    Hook(FramePhase::Update, 5, [&] { order.push_back(3); });
    Hook(FramePhase::Update, -5, [&] { order.push_back(1); });
    Hook(FramePhase::Update, 5, [&] { order.push_back(4); });
    Hook(FramePhase::Update, 0, [&] { order.push_back(2); });
    Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(FrameLoopTest, HooksAddedDuringAWalkRunThisFrameOnlyWhenTheySortAfterTheRunningHook) {
    // Subsystems register their hooks on first use, often from inside another hook
    // (work posted from a thread is drained in the frame-update phase): those must
    // not lose a frame.
    std::vector<std::string> calls;
    // Captured by reference below and set after the first hook is registered, yet before Step runs
    // that hook.
    FrameLoop::HookId removed = 0;
    Hook(FramePhase::Update, 0, [&] {
        // Limits the additions to the first frame; otherwise the second step would register the
        // same hooks again and the last expectation would see duplicates.
        if (Time::frameCount() == 1) {
            Hook(FramePhase::Update, 1, [&] { calls.push_back("after"); });
            Hook(FramePhase::Update, 0, [&] { calls.push_back("same-order"); });
            Hook(FramePhase::Update, -1, [&] { calls.push_back("before"); });
            Hook(FramePhase::Render, 0, [&] { calls.push_back("later-phase"); });
            FrameLoop::Instance().RemoveHook(removed);
        }
    });
    removed = Hook(FramePhase::Update, 2, [&] { calls.push_back("removed"); });
    Step();
    // The running hook has order 0. The new hook of order 0 sorts behind it by registration and
    // still runs, as does the one of order 1, but -1 sorts ahead and waits for the next frame. The
    // removed hook had not had its turn yet, so it must not run.
    EXPECT_EQ(calls, (std::vector<std::string>{"same-order", "after", "later-phase"}));
    calls.clear();
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "same-order", "after", "later-phase"}));
}

TEST_F(FrameLoopTest, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    std::vector<std::string> logged;
    ScopedConnection listener = Log::AddListener([&](const LogMessage& m) { logged.push_back(m.message); });
    bool laterRan = false;
    Hook(FramePhase::Update, 0, [] { throw std::runtime_error("hook failed"); });
    Hook(FramePhase::LateUpdate, 0, [&] { laterRan = true; });
    Step();
    EXPECT_TRUE(laterRan);
    // The listener hears the text of the exception's what(), and exactly one message.
    EXPECT_EQ(logged, std::vector<std::string>{"hook failed"});
}

TEST_F(FrameLoopTest, StepAdvancesTimeByExactlyItsDeltaScaledByTimeScale) {
    Step(0.25);
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
    Time::SetTimeScale(0.5f);
    Step(0.5);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.5f);
    // Scaled time is 0.25 * 1 + 0.5 * 0.5 = 0.5, while unscaled time is 0.25 + 0.5 = 0.75. The new
    // scale does not change time that has already passed.
    EXPECT_DOUBLE_EQ(Time::time(), 0.5);
    EXPECT_DOUBLE_EQ(Time::unscaledTime(), 0.75);
    // Moving the clock without a step adds to real time at once: 0.75 + 1.0 = 1.75.
    m_clock->Advance(1.0);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 1.75) << "real time reads the clock live";
}

TEST_F(FrameLoopTest, AFrameStartedFromInsideAFrameIsRefused) {
    int frames = 0;
    Hook(FramePhase::Update, 0, [&] {
        ++frames;
        // If this call were accepted, the hook would start a frame that runs the hook again,
        // without end. It has to return without running hooks or counting a frame.
        FrameLoop::Instance().RunFrame();
    });
    Step();
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(Time::frameCount(), 1);
}

}  // namespace
}  // namespace Engine
