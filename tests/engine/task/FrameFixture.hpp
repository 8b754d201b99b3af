#pragma once

// A test fixture that runs the engine's frame loop on a manual clock, and a log
// capture. Shared by the engine's task, reactive and tween tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/task/TaskScheduler.hpp"
#include "tests/engine/core/CoreFixture.hpp"

namespace Engine::Testing {

// The core fixture plus the scheduler: waits left by a test are ended after it.
class FrameFixture : public CoreFixture {
protected:
    void TearDown() override {
        TaskScheduler::ResetForTests();
        CoreFixture::TearDown();
    }
    void Steps(int frames, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) {
            Step(dt);
        }
    }
    // Moves real time on without running a frame.
    void AdvanceRealTime(double seconds) { m_clock->Advance(seconds); }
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
