/*
 * Checks local-day arithmetic on Unix times, in a zone with a fixed offset and in one with
 * daylight saving, and the refusal of bad zone names.
 */
#include "server/src/core/time_zone.h"

#include <gtest/gtest.h>

using QuizServer::TimeZone;
using QuizServer::TimeZoneError;

TEST(TimeZone, ShanghaiDaysStartAtMidnightUtcPlusEight) {
    const TimeZone zone = TimeZone::Load("Asia/Shanghai");
    const std::int64_t t = 1767000000;  // 2025-12-29 17:20:00 in Shanghai
    EXPECT_EQ(zone.UtcOffsetAt(t), 8 * 3600);
    EXPECT_EQ(zone.DateText(t), "2025-12-29");
    EXPECT_EQ(zone.StartOfDay(t), 1766937600);  // 2025-12-29 00:00 +08:00
    EXPECT_EQ(zone.StartOfNextDay(t), 1766937600 + 86400);
    // 1767000000 - 1766937600 = 62400 seconds, which is 17:20.
    EXPECT_EQ(zone.SecondsIntoDay(t), 17 * 3600 + 20 * 60);
    EXPECT_EQ(zone.DayNumber(zone.StartOfNextDay(t)), zone.DayNumber(t) + 1);
    // The last second before the next midnight still belongs to the same day.
    EXPECT_EQ(zone.DayNumber(zone.StartOfNextDay(t) - 1), zone.DayNumber(t));
}

TEST(TimeZone, FollowsDaylightSavingTransitions) {
    const TimeZone zone = TimeZone::Load("America/New_York");
    EXPECT_EQ(zone.UtcOffsetAt(1767000000), -5 * 3600);  // December
    EXPECT_EQ(zone.UtcOffsetAt(1751328000), -4 * 3600);  // July 2025
    // 2025-03-09 is 23 hours long there.
    const std::int64_t noonMarch9 = 1741536000;  // 2025-03-09 16:00 UTC = 12:00 EDT
    // The day runs from 05:00 UTC to 04:00 UTC, so adding 86400 to its start would land at 01:00
    // on March 10.
    EXPECT_EQ(zone.StartOfNextDay(noonMarch9) - zone.StartOfDay(noonMarch9), 23 * 3600);
    EXPECT_EQ(zone.DateText(noonMarch9), "2025-03-09");
}

TEST(TimeZone, RefusesUnknownOrUnsafeNames) {
    for (const char* name :
         {"", "Mars/Olympus", "../../etc/passwd", "/etc/localtime", "Asia//Shanghai", "Asia/"}) {
        EXPECT_THROW(TimeZone::Load(name), TimeZoneError) << name;
    }
    // A valid name without a slash still loads.
    EXPECT_EQ(TimeZone::Load("UTC").UtcOffsetAt(0), 0);
}
