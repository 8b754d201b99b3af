/*
 * Turns clock readings into per-frame time values held in one shared state. Reset sets the
 * starting point, then BeginFrame advances the state once per frame, and the getters return what
 * it stored. Only realtimeSinceStartup asks the clock itself, so it is neither scaled nor clamped.
 */
#include "engine/core/Time.hpp"

#include <algorithm>

#include "engine/core/FrameLoop.hpp"

namespace Engine {
namespace {
struct TimeState {
    double startClock = 0.0;
    double lastClock = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    int64_t frameCount = 0;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
};
TimeState& State() {
    static TimeState state;
    return state;
}
}  // namespace

float Time::deltaTime() {
    return State().deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
double Time::time() {
    return State().time;
}
double Time::unscaledTime() {
    return State().unscaledTime;
}
double Time::realtimeSinceStartup() {
    return FrameLoop::Instance().GetClock().Now() - State().startClock;
}
int64_t Time::frameCount() {
    return State().frameCount;
}
float Time::timeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales become 0, which freezes scaled time. The new scale first counts at the next
    // BeginFrame.
    State().timeScale = std::max(0.0f, scale);
}
float Time::maximumDeltaTime() {
    return State().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    State().maximumDeltaTime = std::max(0.0f, seconds);
}

void Time::BeginFrame(double clockNow) {
    TimeState& s = State();
    // With a limit of 1/3, a jump from 10.0 to 12.0 steps by about 0.333; the rest is dropped,
    // since lastClock still moves to 12.0. A clock that runs backwards gives a step of 0.
    double step = std::clamp(clockNow - s.lastClock, 0.0, static_cast<double>(s.maximumDeltaTime));
    s.lastClock = clockNow;
    s.unscaledDeltaTime = static_cast<float>(step);
    s.deltaTime = static_cast<float>(step * s.timeScale);
    s.unscaledTime += step;
    s.time += step * s.timeScale;
    ++s.frameCount;
}

void Time::Reset(double clockNow) {
    TimeState& s = State();
    float keepMax = s.maximumDeltaTime;
    // Also puts timeScale back to 1; only the step limit survives.
    s = TimeState{};
    s.maximumDeltaTime = keepMax;
    s.startClock = clockNow;
    s.lastClock = clockNow;
}

}  // namespace Engine
