#pragma once

#include <string>

namespace OrlinFramework {

// A float with exactly `decimals` digits after the point, the way the game's money
// texts have always shown it: the float is first taken to 7 significant digits, then
// rounded half away from zero ("0.125" -> "0.13"). A value that rounds to zero prints
// without a minus sign; NaN and infinities print as "NaN", "Infinity", "-Infinity".
std::string FormatFixed(float value, int decimals);

}  // namespace OrlinFramework
