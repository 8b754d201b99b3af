#pragma once

#include <cstdint>

namespace Movie::Game::Guide {

// The control a spotlight guide points at.
enum class GuideObjectType : int32_t { Challenge = 0, Sign = 1, Rank = 2, RankSelf = 3, Movie = 4 };
// The side the guide's character and bubble stand on.
enum class GuideDirection : int32_t { Left = 0, Right = 1 };

}  // namespace Movie::Game::Guide
