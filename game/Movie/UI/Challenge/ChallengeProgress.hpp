#pragma once

#include <cstdint>

namespace Movie::UI {

// The challenge bar's fill for `correct` right answers: piecewise linear over the
// milestones 14, 50, 100 and 200, jumping over the spans the milestone markers of the
// bar cover (0.112 to 0.298, 0.408 to 0.59, 0.70 to 0.883). Past the last milestone the
// bar keeps `current`.
float ChallengeBarFill(int32_t correct, float current);

}  // namespace Movie::UI
