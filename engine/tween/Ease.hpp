#pragma once

#include <cstdint>

namespace Engine {

// Easing functions: t in [0, 1] maps to a progress that starts at 0 and ends at 1
// (back and elastic overshoot in between).
enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
};

// t is clamped to [0, 1].
float EvaluateEase(Ease ease, float t);

}  // namespace Engine
