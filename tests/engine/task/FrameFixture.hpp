#pragma once

// A test fixture that runs the engine's frame loop on a manual clock, and a log
// capture. Shared by the engine's task, reactive and tween tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.hpp"
#include "engine/core/FrameLoop.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/task/TaskScheduler.hpp"

namespace Engine::Testing {

class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_clock = std::make_shared<ManualClock>();
        FrameLoop::Instance().SetClock(m_clock);
        Time::SetTimeScale(1.0f);
    }
    void TearDown() override {
        TaskScheduler::ResetForTests();
        Time::SetTimeScale(1.0f);
        FrameLoop::Instance().SetClock(nullptr);
    }
    // One frame of dt seconds.
    void Step(double dt = 1.0 / 60.0) { FrameLoop::Instance().Step(dt); }
    void Steps(int frames, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) {
            Step(dt);
        }
    }
    // Moves real time on without running a frame.
    void AdvanceRealTime(double seconds) { m_clock->Advance(seconds); }

    std::shared_ptr<ManualClock> m_clock;
};

// Collects what the log says on the main thread while it lives.
class LogCapture {
public:
    LogCapture() : m_connection(Log::AddListener([this](const LogMessage& m) { messages.push_back(m); })) {}
    bool Contains(const std::string& text) const {
        for (const LogMessage& m : messages) {
            if (m.message.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    std::vector<LogMessage> messages;

private:
    ScopedConnection m_connection;
};

}  // namespace Engine::Testing
