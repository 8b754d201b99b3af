#pragma once

#include <atomic>
#include <chrono>

namespace Engine {

// The one source of time for the engine. The app uses the real clock; tests use the
// manual clock so that they can step exactly N frames of exactly dt seconds.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the clock was created; never goes backwards. Safe from any thread.
    virtual double Now() const = 0;
};

class RealClock final : public Clock {
public:
    RealClock() : m_start(std::chrono::steady_clock::now()) {}
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    }

private:
    std::chrono::steady_clock::time_point m_start;
};

class ManualClock final : public Clock {
public:
    double Now() const override { return m_now.load(std::memory_order_acquire); }
    // Moves the clock forward; negative steps are ignored because time never goes back.
    void Advance(double seconds) {
        if (seconds > 0) {
            m_now.store(Now() + seconds, std::memory_order_release);
        }
    }

private:
    std::atomic<double> m_now{0.0};
};

}  // namespace Engine
