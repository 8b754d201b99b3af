#pragma once

#include <cstdint>

#include "server/src/ledger/ledger.h"

namespace QuizServer {

// The 30-day clock-in track: a day counts as clocked in when the player reported
// kRewardedVideosPerDay rewarded videos on it (local days of the server's time zone). Days
// need not follow each other; the track is full after 30 of them.
inline constexpr int kRewardedVideosPerDay = 3;
inline constexpr int kClockInTrackDays = 30;

struct ClockInProgress {
    // Days clocked in before today, at most kClockInTrackDays, and one less when today is
    // complete too: with today the track never holds more than kClockInTrackDays.
    int clock_in_day = 0;
    int today_rv_count = 0;  // rewarded videos reported today
    int need_rv_count = kRewardedVideosPerDay;

    bool TodayComplete() const { return today_rv_count >= need_rv_count; }
    // Days clocked in with today, at most kClockInTrackDays.
    int DaysIncludingToday() const;
};

// Counts from the day of the player's first login (`firstDay`) to `today`.
ClockInProgress ReadClockInProgress(Transaction& tx, PlayerId player, std::int64_t firstDay,
                                    std::int64_t today);

}  // namespace QuizServer
