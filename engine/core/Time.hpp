#pragma once

#include <cstdint>

namespace Engine {

// Frame time as game code reads it. `deltaTime`/`time` are scaled by `timeScale`;
// the unscaled variants are not. All values are taken once per frame from the
// engine clock, except `realtimeSinceStartup`, which reads the clock live.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static int64_t frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
    // Longest frame step the loop accepts; a stall (debugger, slow disk) is clamped to it.
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);

private:
    friend class FrameLoop;
    static void BeginFrame(double clockNow);
    static void Reset(double clockNow);
};

}  // namespace Engine
