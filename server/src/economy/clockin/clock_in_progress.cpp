#include "server/src/economy/clockin/clock_in_progress.h"

#include <algorithm>

#include "server/src/rewards/rewarded_videos.h"

namespace QuizServer {

int ClockInProgress::DaysIncludingToday() const {
    return std::min(kClockInTrackDays, clock_in_day + (TodayComplete() ? 1 : 0));
}

ClockInProgress ReadClockInProgress(Transaction& tx, PlayerId player, std::int64_t firstDay,
                                    std::int64_t today) {
    ClockInProgress progress;
    progress.today_rv_count = static_cast<int>(std::min<std::int64_t>(
        RewardedVideos::CountOnDay(tx, player, today), RewardedVideos::kDailyReportLimit));
    // One count per day since the first login, newest first, until the track is full.
    for (std::int64_t day = today - 1; day >= firstDay && progress.clock_in_day < kClockInTrackDays; --day) {
        if (RewardedVideos::CountOnDay(tx, player, day) >= kRewardedVideosPerDay) {
            ++progress.clock_in_day;
        }
    }
    // The track holds 30 days: with today complete, the days before it leave room for today.
    if (progress.TodayComplete() && progress.clock_in_day == kClockInTrackDays) {
        progress.clock_in_day = kClockInTrackDays - 1;
    }
    return progress;
}

}  // namespace QuizServer
