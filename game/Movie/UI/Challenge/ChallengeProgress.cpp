/*
 * Picks the first segment whose upper milestone the count does not exceed and interpolates inside
 * it.
 */
#include "game/Movie/UI/Challenge/ChallengeProgress.hpp"

#include <algorithm>

namespace Movie::UI {

float ChallengeBarFill(int32_t correct, float current) {
    const float c = static_cast<float>(std::max<int32_t>(correct, 0));
    if (correct <= 14) {
        return c / 14.0f * 0.112f;
    }
    if (correct <= 50) {
        // For 32 answers this is 18 / 36 * 0.11 + 0.298 = 0.353.
        return (c - 14.0f) / 36.0f * 0.11f + 0.298f;
    }
    if (correct <= 100) {
        return (c - 50.0f) / 50.0f * 0.11f + 0.59f;
    }
    if (correct <= 200) {
        return (c - 100.0f) / 100.0f * 0.117f + 0.883f;
    }
    return current;
}

}  // namespace Movie::UI
