#pragma once

#include <cstdint>

namespace Engine {

// How a looping tween starts its next loop: from the start again, or backwards.
enum class LoopType : uint8_t { Restart, Yoyo };

}  // namespace Engine
