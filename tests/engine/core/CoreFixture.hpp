#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.hpp"
#include "engine/core/FrameLoop.hpp"
#include "engine/core/Time.hpp"

namespace Engine::Testing {

// The frame loop on a manual clock, for the core's own tests.
class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_clock = std::make_shared<ManualClock>();
        FrameLoop::Instance().SetClock(m_clock);
        Time::SetTimeScale(1.0f);
    }
    void TearDown() override {
        for (FrameLoop::HookId id : m_hooks) {
            FrameLoop::Instance().RemoveHook(id);
        }
        Time::SetTimeScale(1.0f);
        FrameLoop::Instance().SetClock(nullptr);
    }
    // A hook that the fixture removes at the end of the test.
    FrameLoop::HookId Hook(FramePhase phase, int order, std::function<void()> fn) {
        m_hooks.push_back(FrameLoop::Instance().AddHook(phase, order, std::move(fn)));
        return m_hooks.back();
    }
    void Step(double dt = 1.0 / 60.0) { FrameLoop::Instance().Step(dt); }

    std::shared_ptr<ManualClock> m_clock;
    std::vector<FrameLoop::HookId> m_hooks;
};

}  // namespace Engine::Testing
