/*
 * Represents a date and time as 100-nanosecond ticks since 0001-01-01 plus a kind that tells UTC
 * from local readings. Construction and arithmetic throw when the ticks leave 0 to MaxTicks, while
 * the system clock and zone conversions clamp to that range. Calendar fields are worked out from
 * the ticks on demand through CivilFromDays; DaysFromCivil goes the other way. UtcNow can be
 * redirected to a replacement source shared by all threads, and Now follows it.
 */
#include "engine/core/DateTime.hpp"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace Engine {
namespace {

constexpr int64_t kTicksPerDay = TimeSpan::TicksPerDay;
constexpr int64_t kTicksPerSecond = TimeSpan::TicksPerSecond;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kEpochDays = DateTime::UnixEpochTicks / kTicksPerDay;

// Days since 1970-01-01 of a civil date, and back (Gregorian, any year).
constexpr int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, which puts the leap day last, so January and February belong
    // to the year before. For 1970-01-01 this gives y = 1969, era 4, yoe 369, doy 306 and doe
    // 135080; 4 * 146097 + 135080 is 719468, so the result is 0.
    y -= m <= 2 ? 1 : 0;
    // Division truncates towards zero, so negative years are shifted first to round down; yoe then
    // stays within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};
// Undoes DaysFromCivil step by step, with `mp` as the month counted from March (0 to 11). Day 61
// of such a year gives mp = 307 / 153 = 2 and d = 61 - 61 + 1, which is 1 May.
constexpr Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The corrections take out leap days before dividing by 365. On the last day of an era, 146096
    // - 100 + 4 - 1 = 145999 gives year 399; without the last term it would give 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp + (mp < 10 ? 3 : -9);
    return Civil{static_cast<int>(era * 400 + yoe + (m <= 2 ? 1 : 0)), static_cast<int>(m),
                 static_cast<int>(d)};
}
// Checks at compile time that the calendar arithmetic and the tick epoch agree on day 0.
static_assert(DaysFromCivil(1, 1, 1) == -kEpochDays);

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Rounds down where plain division rounds towards zero: -1 divided by 10 gives -1, not 0. Times
// before 1970 need this to land in the right second.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int64_t CheckedTicks(int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::MaxTicks) {
        throw std::out_of_range("DateTime: ticks out of range");
    }
    return ticks;
}

// The range is checked while the value is still a double, because casting NaN or a value too large
// for int64_t is undefined. Half a day becomes 432,000,000,000 ticks; fractions of a tick are
// rounded.
int64_t AddScaled(int64_t ticks, double value, int64_t ticksPerUnit) {
    const double delta = std::round(value * static_cast<double>(ticksPerUnit));
    if (!std::isfinite(delta) || std::fabs(delta) > static_cast<double>(DateTime::MaxTicks)) {
        throw std::out_of_range("DateTime: result out of range");
    }
    return CheckedTicks(ticks + static_cast<int64_t>(delta));
}

// The device's offset from UTC, in ticks, at a UTC instant. tzset() re-reads TZ each
// time, so a changed time zone is seen; the lock keeps concurrent conversions apart.
std::mutex& ZoneMutex() {
    static std::mutex mutex;
    return mutex;
}
int64_t LocalOffsetTicksAt(int64_t utcTicks) {
    const int64_t unixSeconds = FloorDiv(utcTicks - DateTime::UnixEpochTicks, kTicksPerSecond);
    const auto seconds = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    {
        std::lock_guard lock(ZoneMutex());
        tzset();
        if (localtime_r(&seconds, &local) == nullptr) {
            return 0;  // out of the C library's range: no zone information, treat as UTC
        }
    }
    // tm_gmtoff is in seconds east of UTC, so a zone two hours ahead gives 7200 and thus
    // 72,000,000,000 ticks.
    return static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

int64_t ClampTicks(int64_t ticks) {
    return ticks < 0 ? 0 : ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks;
}

struct NowSource {
    std::mutex mutex;
    std::function<DateTime()> source;
    // Lets UtcNow skip the mutex while no replacement source is set.
    std::atomic<bool> overridden{false};
};
NowSource& TheNowSource() {
    static NowSource* source = new NowSource();  // may be read by threads during exit
    return *source;
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : m_ticks(CheckedTicks(ticks)), m_kind(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : m_kind(kind) {
    // The month has to be tested before DaysInMonth, which uses it as an array index; the
    // short-circuiting || guarantees that order.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        throw std::out_of_range("DateTime: invalid date or time of day");
    }
    const int64_t days = DaysFromCivil(year, month, day) + kEpochDays;
    m_ticks = days * kTicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
              second * kTicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::UtcNow() {
    NowSource& now = TheNowSource();
    if (now.overridden.load(std::memory_order_acquire)) {
        // The source is copied under the lock but called outside it, so it may call
        // SetUtcNowSource without deadlock. A source that has just been replaced can therefore
        // still be running.
        std::function<DateTime()> source;
        {
            std::lock_guard lock(now.mutex);
            source = now.source;
        }
        // The source may have been cleared after the flag was read; the system clock is used then.
        if (source) {
            return source().SpecifyKind(DateTimeKind::Utc);
        }
    }
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
    return DateTime(ClampTicks(UnixEpochTicks + ticks), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

void DateTime::SetUtcNowSource(std::function<DateTime()> source) {
    NowSource& now = TheNowSource();
    std::lock_guard lock(now.mutex);
    // The flag must be set before the move empties `source`. A reader that sees it early waits on
    // the mutex and then finds the new function. An empty function brings back the system clock.
    now.overridden.store(static_cast<bool>(source), std::memory_order_release);
    now.source = std::move(source);
}

DateTime DateTime::FromUnixTimeSeconds(int64_t seconds) {
    // The limits are divided rather than `seconds` multiplied, so the check itself cannot
    // overflow.
    if (seconds > (MaxTicks - UnixEpochTicks) / kTicksPerSecond ||
        seconds < -UnixEpochTicks / kTicksPerSecond) {
        throw std::out_of_range("DateTime: Unix time out of range");
    }
    return DateTime(UnixEpochTicks + seconds * kTicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeMilliseconds(int64_t milliseconds) {
    constexpr int64_t kPerMs = TimeSpan::TicksPerMillisecond;
    if (milliseconds > (MaxTicks - UnixEpochTicks) / kPerMs || milliseconds < -UnixEpochTicks / kPerMs) {
        throw std::out_of_range("DateTime: Unix time out of range");
    }
    return DateTime(UnixEpochTicks + milliseconds * kPerMs, DateTimeKind::Utc);
}

int64_t DateTime::ToUnixTimeSeconds() const {
    // Half a second before 1970 gives -1, since the result is rounded down.
    return FloorDiv(ToUniversalTime().m_ticks - UnixEpochTicks, kTicksPerSecond);
}

int64_t DateTime::ToUnixTimeMilliseconds() const {
    return FloorDiv(ToUniversalTime().m_ticks - UnixEpochTicks, TimeSpan::TicksPerMillisecond);
}

// A reading of any kind other than Local is taken as UTC; ToUniversalTime takes any kind other
// than Utc as local.
DateTime DateTime::ToLocalTime() const {
    if (m_kind == DateTimeKind::Local) {
        return *this;
    }
    return DateTime(ClampTicks(m_ticks + LocalOffsetTicksAt(m_ticks)), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (m_kind == DateTimeKind::Utc) {
        return *this;
    }
    // Find the UTC instant whose local reading is ours: guess with the offset at our
    // own reading, then correct once with the offset at the guess (this settles a
    // change of offset, e.g. daylight saving, between the two).
    const int64_t guess = m_ticks - LocalOffsetTicksAt(m_ticks);
    // Say the offset goes from +1 to +2 hours at 01:00 UTC. A local 01:30 first gets +2 and the
    // guess 23:30 the day before; the offset there is +1, which gives the right 00:30.
    const int64_t utc = m_ticks - LocalOffsetTicksAt(guess);
    return DateTime(ClampTicks(utc), DateTimeKind::Utc);
}

DateTime DateTime::Date() const {
    return DateTime(m_ticks - m_ticks % kTicksPerDay, m_kind);
}

// Ticks are never negative, so plain division already rounds down in these calendar getters.
int DateTime::Year() const {
    return CivilFromDays(m_ticks / kTicksPerDay - kEpochDays).year;
}
int DateTime::Month() const {
    return CivilFromDays(m_ticks / kTicksPerDay - kEpochDays).month;
}
int DateTime::Day() const {
    return CivilFromDays(m_ticks / kTicksPerDay - kEpochDays).day;
}
int DateTime::DayOfYear() const {
    const int64_t days = m_ticks / kTicksPerDay - kEpochDays;
    return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}
// Day 0 gives 1, so the enum has to count from Sunday as 0.
Engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<Engine::DayOfWeek>((m_ticks / kTicksPerDay + 1) % 7);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // For a positive step the room left below MaxTicks is compared first, because the sum itself
    // could overflow.
    if ((ticks > 0 && m_ticks > MaxTicks - ticks) || (ticks < 0 && m_ticks < -ticks)) {
        throw std::out_of_range("DateTime: result out of range");
    }
    return DateTime(m_ticks + ticks, m_kind);
}
DateTime DateTime::AddMilliseconds(double milliseconds) const {
    return DateTime(AddScaled(m_ticks, milliseconds, TimeSpan::TicksPerMillisecond), m_kind);
}
DateTime DateTime::AddSeconds(double seconds) const {
    return DateTime(AddScaled(m_ticks, seconds, kTicksPerSecond), m_kind);
}
DateTime DateTime::AddMinutes(double minutes) const {
    return DateTime(AddScaled(m_ticks, minutes, TimeSpan::TicksPerMinute), m_kind);
}
DateTime DateTime::AddHours(double hours) const {
    return DateTime(AddScaled(m_ticks, hours, TimeSpan::TicksPerHour), m_kind);
}
// A day is exactly 24 hours of ticks; a local reading keeps its time of day even across a zone
// change.
DateTime DateTime::AddDays(double days) const {
    return DateTime(AddScaled(m_ticks, days, kTicksPerDay), m_kind);
}

std::string DateTime::ToString() const {
    const Civil c = CivilFromDays(m_ticks / kTicksPerDay - kEpochDays);
    char buffer[48];
    int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day,
                          Hour(), Minute(), Second());
    // The fraction is appended over the terminator, with seven digits and only when not zero: half
    // a second adds ".5000000". The kind does not appear in the text.
    if (const int64_t fraction = m_ticks % kTicksPerSecond; fraction > 0) {
        std::snprintf(buffer + n, sizeof buffer - static_cast<size_t>(n), ".%07lld",
                      static_cast<long long>(fraction));
    }
    return buffer;
}

}  // namespace Engine
