#pragma once

#include <cstdint>
#include <string>

#include "server/src/core/time_zone.h"

namespace QuizServer {

// Scratch cards are granted per period of the server's day: 00:00-12:00, 12:00-18:00 and
// 18:00-24:00 in the server's time zone. The list refreshes at 12:00, 18:00 and 24:00.
struct ScratchPeriod {
    std::string date;  // the local day, "YYYY-MM-DD"
    int index = 0;     // 0, 1 or 2

    // Stored with the cards: "YYYY-MM-DD/0".
    std::string Key() const { return date + "/" + std::to_string(index); }
};

inline constexpr int64_t kSecondsPerDay = 86400;

// The period of a local time of day (seconds since local midnight, 0..86399).
ScratchPeriod ScratchPeriodAt(const std::string& localDate, int64_t secondsOfDay);

// Seconds since local midnight at which a period ends: 43200, 64800 or 86400.
int64_t ScratchPeriodEnd(int index);

// The period of an instant in the server's time zone, and the instant it began.
ScratchPeriod ScratchPeriodOf(const TimeZone& timeZone, int64_t unixSeconds);
int64_t ScratchPeriodStart(const TimeZone& timeZone, int64_t unixSeconds);

}  // namespace QuizServer
