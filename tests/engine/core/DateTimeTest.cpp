/*
 * Pins down the arithmetic of DateTime and TimeSpan, which count ticks of 100 nanoseconds,
 * together with Unix time conversion, text form and range errors. Tests that check local time put
 * a ScopedTimeZone in place first, so their expected values do not depend on the zone of the
 * machine. The test of the current time replaces a shared time source and has to restore it before
 * it ends.
 */
#include "engine/core/DateTime.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

#include "tests/engine/core/ScopedTimeZone.hpp"

namespace Engine {
namespace {

using Testing::ScopedTimeZone;

TEST(DateTimeTest, UnixEpochIsTheWellKnownTickCount) {
    const DateTime epoch(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    // From 0001-01-01 to 1970-01-01 there are 719162 days; times 86400 seconds and 10,000,000
    // ticks a second, that gives this number.
    EXPECT_EQ(epoch.Ticks(), 621355968000000000);
    EXPECT_EQ(DateTime::UnixEpoch(), epoch);
    EXPECT_EQ(epoch.ToUnixTimeSeconds(), 0);
}

struct UnixCase {
    int64_t seconds;
    const char* text;
};
class UnixRoundTrip : public ::testing::TestWithParam<UnixCase> {};

TEST_P(UnixRoundTrip, SecondsAndMillisecondsComeBackUnchanged) {
    const DateTime t = DateTime::FromUnixTimeSeconds(GetParam().seconds);
    EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(t.ToString(), GetParam().text);
    EXPECT_EQ(t.ToUnixTimeSeconds(), GetParam().seconds);
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(GetParam().seconds * 1000), t);
    EXPECT_EQ(t.ToUnixTimeMilliseconds(), GetParam().seconds * 1000);
}

// The rows pick edges: a leap day in a century year that is divisible by 400, one second before
// the epoch, and the last second of year 9999.
INSTANTIATE_TEST_SUITE_P(Table, UnixRoundTrip,
                         ::testing::Values(UnixCase{5, "1970-01-01 00:00:05"},
                                           UnixCase{1704067199, "2023-12-31 23:59:59"},
                                           UnixCase{951782400, "2000-02-29 00:00:00"},
                                           UnixCase{-1, "1969-12-31 23:59:59"},
                                           UnixCase{253402300799, "9999-12-31 23:59:59"}));

TEST(DateTimeTest, UnixTimeRoundsDownAndRejectsWhatDoesNotFit) {
    EXPECT_EQ(DateTime::UnixEpoch().AddMilliseconds(1999).ToUnixTimeSeconds(), 1);
    // Rounding goes down, not towards zero: -1 ms is -0.001 s and becomes -1, where plain integer
    // division would give 0.
    EXPECT_EQ(DateTime::UnixEpoch().AddMilliseconds(-1).ToUnixTimeSeconds(), -1);
    // The two values lie one second outside the range on either side: just after 9999-12-31
    // 23:59:59 and just before 0001-01-01 00:00:00.
    EXPECT_THROW(DateTime::FromUnixTimeSeconds(253402300800), std::out_of_range);
    EXPECT_THROW(DateTime::FromUnixTimeSeconds(-62135596801), std::out_of_range);
}

TEST(DateTimeTest, FieldsDatePartAndDayOfWeek) {
    const DateTime t(2024, 2, 29, 13, 45, 30, 250, DateTimeKind::Local);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 2);
    EXPECT_EQ(t.Day(), 29);
    EXPECT_EQ(t.Hour(), 13);
    EXPECT_EQ(t.Minute(), 45);
    EXPECT_EQ(t.Second(), 30);
    EXPECT_EQ(t.Millisecond(), 250);
    // January has 31 days, so February 29 is day 31 + 29 = 60.
    EXPECT_EQ(t.DayOfYear(), 60);
    EXPECT_EQ(t.DayOfWeek(), DayOfWeek::Thursday);
    const DateTime date = t.Date();
    // Equality looks at the ticks and not at the kind: the left side is Local, the right side
    // unspecified, and they still compare equal.
    EXPECT_EQ(date, DateTime(2024, 2, 29));
    EXPECT_EQ(date.Kind(), DateTimeKind::Local);
    EXPECT_EQ(t.TimeOfDay(), TimeSpan(0, 13, 45, 30, 250));
    EXPECT_EQ(DateTime().DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime::MaxValue().ToString(), "9999-12-31 23:59:59.9999999");
}

TEST(DateTimeTest, ArithmeticCrossesMonthsAndYearsAndStaysInRange) {
    const DateTime t(2023, 12, 31, 23, 0, 0);
    EXPECT_EQ(t.AddHours(1), DateTime(2024, 1, 1));
    // Sixty days from December 31 are 31 to reach January 31 and 29 more to reach February 29;
    // Date() then drops the 23:00.
    EXPECT_EQ(t.AddDays(60).Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(t.AddSeconds(-3600 * 24 * 365.0).Year(), 2022);
    EXPECT_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 1), TimeSpan::FromDays(29));
    EXPECT_LT(DateTime(2024, 1, 1), DateTime(2024, 1, 2));
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime().AddDays(-1), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 13, 1), std::out_of_range);
}

TEST(DateTimeTest, LocalConversionsFollowTheTimeZoneInTz) {
    // In a POSIX TZ string the offset is what must be added to local time to get UTC, so a zone
    // east of Greenwich has a minus sign.
    ScopedTimeZone zone("CST-8");  // eight hours east of UTC, no daylight saving
    const DateTime utc(2024, 5, 1, 20, 30, 0, 0, DateTimeKind::Utc);
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.ToString(), "2024-05-02 04:30:00");
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToUnixTimeSeconds(), utc.ToUnixTimeSeconds());
    EXPECT_EQ(DateTime(2024, 5, 2, 4, 30, 0).ToUniversalTime(), utc) << "unspecified counts as local";
}

TEST(DateTimeTest, LocalConversionsHandleDaylightSaving) {
    // Daylight saving runs from the second Sunday in March to the first Sunday in November, so
    // noon UTC is 7:00 in January (UTC-5) and 8:00 in July (UTC-4).
    ScopedTimeZone zone("EST5EDT,M3.2.0,M11.1.0");
    const DateTime winter(2024, 1, 15, 12, 0, 0, 0, DateTimeKind::Utc);
    const DateTime summer(2024, 7, 15, 12, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(winter.ToLocalTime().Hour(), 7);
    EXPECT_EQ(summer.ToLocalTime().Hour(), 8);
    EXPECT_EQ(summer.ToLocalTime().ToUniversalTime(), summer);
    EXPECT_EQ(winter.ToLocalTime().ToUniversalTime(), winter);
}

TEST(DateTimeTest, NowComesFromTheOverridableSource) {
    ScopedTimeZone zone("CST-8");
    const DateTime fixed(2024, 6, 1, 23, 0, 0, 0, DateTimeKind::Utc);
    DateTime::SetUtcNowSource([fixed] { return fixed; });
    EXPECT_EQ(DateTime::UtcNow(), fixed);
    // 23:00 UTC plus eight hours is 07:00 on the next day, so Today() must give June 2 although
    // the UTC date is still June 1.
    EXPECT_EQ(DateTime::Now().ToString(), "2024-06-02 07:00:00");
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 6, 2));
    // A null source brings the real clock back. Without this line later tests in the same process
    // would keep seeing the fixed time.
    DateTime::SetUtcNowSource(nullptr);
    const auto real = DateTime::UtcNow().ToUnixTimeSeconds();
    // The two clocks are read one after the other, so a second may tick over between them.
    EXPECT_NEAR(static_cast<double>(real), static_cast<double>(std::time(nullptr)), 2.0);
}

TEST(TimeSpanTest, ComponentsAndTotals) {
    const TimeSpan span(1, 2, 3, 4, 500);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 500);
    // 86400 + 2 * 3600 + 3 * 60 + 4.5 = 93784.5.
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 93784.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(36).TotalDays(), 1.5);
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
    // One millisecond is 10,000 ticks, so this is 0.4 of a tick.
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00004).Ticks(), 0) << "rounded to the nearest tick";
    EXPECT_EQ((-span).Hours(), -2);
    EXPECT_EQ(span.ToString(), "1.02:03:04.5000000");
    EXPECT_EQ(TimeSpan::FromMinutes(-90).ToString(), "-01:30:00");
    EXPECT_THROW(TimeSpan::FromDays(1e20), std::overflow_error);
}

}  // namespace
}  // namespace Engine
