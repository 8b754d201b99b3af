#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <vector>

#include "server/src/ledger/ledger.h"

namespace QuizServer {

// A player's answer counters.
struct QuizCounters {
    std::int64_t total = 0;   // questions played (the 0-based number of the current question)
    std::int64_t right = 0;   // answered right
    std::int64_t streak = 0;  // right answers in a row (a wrong answer resets it)
    // The right count at which the next wheel chance opens. While right equals it (the
    // chance was just reached) it stays; the next reported result moves it on by the
    // withdraw target of the new question count.
    std::int64_t nextWheelNeed = 5;
    std::int64_t wheelChanceUntil = 0;  // lapse time of the current wheel chance, 0 = none
};

// How the counters move. Pure rules, kept apart from storage so that they read (and are
// tested) on their own.
struct QuizRules {
    static constexpr std::int64_t kWheelChanceSeconds = 600;
    // Right answers between two wheel chances, by question count: 5 while fewer than 6
    // questions were played, 20 up to 100, 30 above (the client's progress bar uses the
    // same schedule).
    static std::int64_t WithdrawTarget(std::int64_t total);
    static QuizCounters ApplyResult(QuizCounters counters, bool passed, std::int64_t now);
    static bool HasWheelChance(const QuizCounters& counters, std::int64_t now) {
        return counters.wheelChanceUntil > now;
    }
};

// A player's longest run of right answers on one day and when it was reached.
struct DailyStreak {
    PlayerId player = 0;
    std::int64_t best = 0;
    std::int64_t reachedAt = 0;  // Unix seconds of the answer that reached `best`
};

// Storage of the counters (the quiz family's tables). Other families read from here.
class QuizProgress {
public:
    static void AddMigrations(MigrationList& migrations);

    static QuizCounters Read(Transaction& tx, PlayerId player);
    static void Save(Transaction& tx, PlayerId player, const QuizCounters& counters);
    // Records the streak of a right answer as a candidate for the day's best.
    static void RecordStreak(Transaction& tx, PlayerId player, std::int64_t day, std::int64_t streak,
                             std::int64_t now);
    // The longest run of right answers the player had on a day (0 when none).
    static std::int64_t BestStreakOnDay(Transaction& tx, PlayerId player, std::int64_t day);
    // The day's longest runs: longest first, then the one reached earlier, then by player.
    static std::vector<DailyStreak> TopStreaksOnDay(Transaction& tx, std::int64_t day, int limit);

    // The lapse time of the player's open wheel chance, or none.
    static std::optional<std::int64_t> WheelChance(Transaction& tx, PlayerId player, std::int64_t now);
    // Ends the open wheel chance (the wheel was used); false when there was none.
    static bool UseWheelChance(Transaction& tx, PlayerId player, std::int64_t now);
};

// The AnswerResultResponse record.
nlohmann::ordered_json AnswerCountersReply(const QuizCounters& counters, bool stopPassReward,
                                           std::int64_t now);

}  // namespace QuizServer
