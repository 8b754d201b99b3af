#pragma once

// Internal to engine/tween: the list of top-level tweens.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/tween/detail/TweenCore.hpp"

namespace Engine::detail {

// Kills top-level tweens with this id (every tween when `id` is null); returns how many.
int KillTweens(const void* id, bool complete);
bool IsTweening(const void* id);
size_t ActiveTweenCount();
void SeedTweenRandom(uint32_t seed);
// Kills every tween quietly and forgets them.
void ResetTweens();

}  // namespace Engine::detail
