/*
 * Declares the tween types for headers that need only their names.
 */
#pragma once

#include <cstdint>

namespace Engine {

enum class Ease : uint8_t;
enum class LoopType : uint8_t;
struct Keyframe;
class AnimationCurve;
class Tween;
class Sequence;

}  // namespace Engine
