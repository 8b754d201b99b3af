/*
 * Builds spans from unit counts or fractional units and formats them as text. The From functions
 * share RoundToTicks, which does the scaling, rounding and range check, while the integer
 * constructors sum their parts directly.
 */
#include "engine/core/TimeSpan.hpp"

#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace Engine {
namespace {
// Halves round away from zero. 1.5 milliseconds at 10,000 ticks each gives 15,000.
int64_t RoundToTicks(double value, int64_t ticksPerUnit) {
    const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!std::isfinite(ticks) || ticks >= 9223372036854775808.0 || ticks < -9223372036854775808.0) {
        // Thrown before the cast because converting NaN, infinity or an out-of-range double to
        // int64_t is undefined behaviour.
        throw std::overflow_error("TimeSpan: value out of range");
    }
    return static_cast<int64_t>(ticks);
}
}  // namespace

// Parts need not be in clock range and may have mixed signs: (0, 90, 0) is an hour and a half, (1,
// -30, 0) is thirty minutes. The int64_t constants make the products 64-bit.
TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : m_ticks(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : m_ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
              seconds * TicksPerSecond + milliseconds * TicksPerMillisecond) {}

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return TimeSpan(RoundToTicks(milliseconds, TicksPerMillisecond));
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return TimeSpan(RoundToTicks(seconds, TicksPerSecond));
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return TimeSpan(RoundToTicks(minutes, TicksPerMinute));
}
TimeSpan TimeSpan::FromHours(double hours) {
    return TimeSpan(RoundToTicks(hours, TicksPerHour));
}
TimeSpan TimeSpan::FromDays(double days) {
    return TimeSpan(RoundToTicks(days, TicksPerDay));
}

std::string TimeSpan::ToString() const {
    // Work on the magnitude as unsigned so that the most negative span prints too.
    const bool negative = m_ticks < 0;
    // Adding 1 before negating keeps the signed step in range: for -2^63 it yields 2^63 - 1, and
    // the final unsigned + 1 restores 2^63.
    const uint64_t magnitude =
        negative ? static_cast<uint64_t>(-(m_ticks + 1)) + 1 : static_cast<uint64_t>(m_ticks);
    const uint64_t days = magnitude / TicksPerDay;
    const uint64_t rest = magnitude % TicksPerDay;
    // The longest result, "-10675199.02:48:05.4775808", has 26 characters.
    char buffer[64];
    int n = std::snprintf(buffer, sizeof buffer, "%s", negative ? "-" : "");
    if (days > 0) {
        n += std::snprintf(buffer + n, sizeof buffer - static_cast<size_t>(n), "%llu.",
                           static_cast<unsigned long long>(days));
    }
    // Hours need no modulo because rest is less than one day.
    n += std::snprintf(buffer + n, sizeof buffer - static_cast<size_t>(n), "%02llu:%02llu:%02llu",
                       static_cast<unsigned long long>(rest / TicksPerHour),
                       static_cast<unsigned long long>(rest / TicksPerMinute % 60),
                       static_cast<unsigned long long>(rest / TicksPerSecond % 60));
    // A second has 10^7 ticks, hence seven padded digits: 1.5 seconds prints as
    // "00:00:01.5000000", while whole seconds get no fraction.
    if (const uint64_t fraction = rest % TicksPerSecond; fraction > 0) {
        std::snprintf(buffer + n, sizeof buffer - static_cast<size_t>(n), ".%07llu",
                      static_cast<unsigned long long>(fraction));
    }
    return buffer;
}

}  // namespace Engine
