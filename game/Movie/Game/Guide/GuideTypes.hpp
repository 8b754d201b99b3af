#pragma once

#include <cstdint>

namespace Movie::Game::Guide {

// The control a spotlight guide points at; each has a placeholder of that name (in
// lower camel case) under the guide page's "steps".
enum class GuideObjectType : int32_t { Challenge = 0, Sign = 1, Rank = 2, RankSelf = 3, Movie = 4 };
// On which side the character and its bubble stand.
enum class GuideDirection : int32_t { Left = 0, Right = 1 };
// The shape of the spotlight's hole.
enum class GuideType : int32_t { Rect = 0, Circle = 1 };
// How the hole reaches its target: at once, or gliding there.
enum class TranslateType : int32_t { Direct = 0, Slow = 1 };

}  // namespace Movie::Game::Guide
