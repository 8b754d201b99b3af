/*
 * Represents a duration as one signed 64-bit tick count from which every other value is computed.
 * Constructors and From functions convert into ticks, the component getters and Total functions
 * convert back out, and arithmetic and comparison work on the count alone. Spans are plain values
 * that share no mutable state.
 */
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace Engine {

// A length of time in 100-nanosecond ticks. Components (Days(), Hours(), ...) are
// truncated toward zero and carry the sign; the Total...() values are exact.
class TimeSpan {
public:
    // Base of the chain below: each larger unit is a multiple of the one before, so changing this
    // rescales them all.
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    // Explicit, so a bare integer is not taken for a span by accident.
    constexpr explicit TimeSpan(int64_t ticks) : m_ticks(ticks) {}
    TimeSpan(int hours, int minutes, int seconds);
    // A fourth argument shifts the meaning of the first: (1, 2, 3) is 1 h 2 min 3 s, but (1, 2, 3,
    // 4) is 1 day 2 h 3 min 4 s.
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan Zero() { return TimeSpan(); }
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    // Rounded to the nearest tick; std::overflow_error beyond the tick range.
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);

    constexpr int64_t Ticks() const { return m_ticks; }
    constexpr int Days() const { return static_cast<int>(m_ticks / TicksPerDay); }
    // Division drops the smaller units and the modulo drops whole days. Minus 90 minutes gives
    // Hours() -1 and Minutes() -30, as both operators keep the sign.
    constexpr int Hours() const { return static_cast<int>(m_ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(m_ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(m_ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(m_ticks / TicksPerMillisecond % 1000); }
    double TotalDays() const { return static_cast<double>(m_ticks) / TicksPerDay; }
    // Converts to double before dividing, so the fraction survives: 90 minutes gives 1.5, where
    // Hours() gives 1.
    double TotalHours() const { return static_cast<double>(m_ticks) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(m_ticks) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(m_ticks) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(m_ticks) / TicksPerMillisecond; }
    TimeSpan Duration() const { return TimeSpan(m_ticks < 0 ? -m_ticks : m_ticks); }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(m_ticks + o.m_ticks); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(m_ticks - o.m_ticks); }
    constexpr TimeSpan operator-() const { return TimeSpan(-m_ticks); }
    constexpr TimeSpan& operator+=(TimeSpan o) {
        m_ticks += o.m_ticks;
        return *this;
    }
    constexpr TimeSpan& operator-=(TimeSpan o) {
        m_ticks -= o.m_ticks;
        return *this;
    }
    // Orders by tick count and also supplies ==, so 60 minutes equals 1 hour however each was
    // built.
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss[.fffffff]"
    std::string ToString() const;

private:
    int64_t m_ticks = 0;
};

}  // namespace Engine
