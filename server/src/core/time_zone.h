#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace QuizServer {

class TimeZoneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A named time zone read from the system's compiled zone files (TZif), for the day
// boundaries of daily limits, clock-in days and leaderboards. The standard library of our
// compiler has no time-zone database yet, and the process-wide TZ variable cannot be used
// because the server runs inside the game process.
//
// Beyond the last transition in the file the last offset stays in force; Debian's files
// list transitions up to 2037.
class TimeZone {
public:
    // name: an IANA name such as "Asia/Shanghai" or "UTC". Throws TimeZoneError for an
    // invalid name or an unreadable file.
    static TimeZone Load(std::string_view name,
                         const std::filesystem::path& zoneInfoDir = "/usr/share/zoneinfo");
    static TimeZone Fixed(std::string name, std::int32_t utcOffsetSeconds);

    const std::string& Name() const { return m_name; }
    std::int32_t UtcOffsetAt(std::int64_t unixSeconds) const;

    // Local calendar day of the instant as days since 1970-01-01.
    std::int64_t DayNumber(std::int64_t unixSeconds) const;
    // Unix time of the local midnight that starts the instant's day, and of the next one.
    std::int64_t StartOfDay(std::int64_t unixSeconds) const;
    std::int64_t StartOfNextDay(std::int64_t unixSeconds) const;
    // Seconds since local midnight.
    std::int64_t SecondsIntoDay(std::int64_t unixSeconds) const;
    // "YYYY-MM-DD" of the local day.
    std::string DateText(std::int64_t unixSeconds) const;

private:
    std::string m_name;
    std::vector<std::int64_t> m_transitions;  // ascending Unix times
    std::vector<std::int32_t> m_offsetAfter;  // offset in force from each transition on
    std::int32_t m_initialOffset = 0;         // offset before the first transition
};

}  // namespace QuizServer
