#pragma once

#include <cstdint>

#include "server/src/ledger/ledger.h"

namespace QuizServer {

// Rewarded-video reports (/api/user/rv_v2), one row per report, counted per local day
// (the clock-in counts them).
class RewardedVideos {
public:
    static constexpr std::int64_t kDailyReportLimit = 200;

    static void AddMigrations(MigrationList& migrations);
    static void Record(Transaction& tx, PlayerId player, std::int64_t day, int type, std::int64_t now);
    static std::int64_t CountOnDay(Transaction& tx, PlayerId player, std::int64_t day);
};

}  // namespace QuizServer
