/*
 * Holds the arithmetic of the answer counters and stores them, together with each player's best
 * streak per day. A reported result goes through Read, ApplyResult and Save, and a right one then
 * through RecordStreak, all in a transaction that the caller supplies. A wheel chance has no row
 * of its own: it is a lapse time among the counters, so using it rewrites the player's progress
 * row.
 */
#include "server/src/quiz/quiz_progress.h"

namespace QuizServer {

// At the edges, 5 gives 5, 6 and 100 give 20, and 101 gives 30.
std::int64_t QuizRules::WithdrawTarget(std::int64_t total) {
    if (total < 6) {
        return 5;
    }
    return total <= 100 ? 20 : 30;
}

QuizCounters QuizRules::ApplyResult(QuizCounters c, bool passed, std::int64_t now) {
    // This must come before the counters move, or a need reached by this very answer would be
    // pushed on at once and no chance would open. Example: five right answers from the start reach
    // the need of 5; the sixth report, right or wrong, sets it to 5 + 20 = 25.
    if (c.right >= c.nextWheelNeed) {
        // The chance reached by an earlier answer: the next one is a target further on.
        c.nextWheelNeed = c.right + WithdrawTarget(c.total + 1);
    }
    c.total += 1;
    if (!passed) {
        // A wrong answer ends the run but leaves an open wheel chance and its lapse time
        // untouched.
        c.streak = 0;
        return c;
    }
    c.right += 1;
    c.streak += 1;
    // Equality is enough, since right grows by one at a time and the step above keeps the need
    // ahead of it. A new chance replaces the old lapse time, so chances do not add up.
    if (c.right == c.nextWheelNeed) {
        c.wheelChanceUntil = now + kWheelChanceSeconds;
    }
    return c;
}

void QuizProgress::AddMigrations(MigrationList& migrations) {
    migrations.Add("quiz.001.progress",
                   "CREATE TABLE quiz_progress ("
                   " player_id INTEGER PRIMARY KEY REFERENCES players(id),"
                   " total INTEGER NOT NULL,"
                   " right_count INTEGER NOT NULL,"
                   " streak INTEGER NOT NULL,"
                   " next_wheel_need INTEGER NOT NULL,"
                   " wheel_chance_until INTEGER NOT NULL);"
                   "CREATE TABLE quiz_daily_streaks ("
                   " player_id INTEGER NOT NULL REFERENCES players(id),"
                   " day INTEGER NOT NULL,"
                   " best INTEGER NOT NULL,"
                   " PRIMARY KEY (player_id, day));");
    // Rows stored before this step get 0 and so rank first among equal streaks of their day. The
    // index follows the day filter and the sort order of TopStreaksOnDay.
    migrations.Add("quiz.002.streak_reached_at",
                   "ALTER TABLE quiz_daily_streaks ADD COLUMN reached_at INTEGER NOT NULL DEFAULT 0;"
                   "CREATE INDEX quiz_daily_streaks_top ON quiz_daily_streaks(day, best DESC, reached_at);");
}

QuizCounters QuizProgress::Read(Transaction& tx, PlayerId player) {
    Statement q = tx.Prepare(
        "SELECT total, right_count, streak, next_wheel_need, wheel_chance_until FROM quiz_progress"
        " WHERE player_id = ?");
    q.BindAll(player);
    // A player without a row keeps the defaults, so a newcomer starts at question 0 with a need of
    // 5; the row appears with the first Save.
    QuizCounters c;
    if (q.Step()) {
        c.total = q.Int(0);
        c.right = q.Int(1);
        c.streak = q.Int(2);
        c.nextWheelNeed = q.Int(3);
        c.wheelChanceUntil = q.Int(4);
    }
    return c;
}

void QuizProgress::Save(Transaction& tx, PlayerId player, const QuizCounters& c) {
    // Every counter is overwritten, so the values should come from a Read in the same transaction.
    tx.Prepare(
          "INSERT INTO quiz_progress (player_id, total, right_count, streak, next_wheel_need, "
          "wheel_chance_until)"
          " VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (player_id) DO UPDATE SET total = excluded.total,"
          " right_count = excluded.right_count, streak = excluded.streak,"
          " next_wheel_need = excluded.next_wheel_need, wheel_chance_until = excluded.wheel_chance_until")
        .BindAll(player, c.total, c.right, c.streak, c.nextWheelNeed, c.wheelChanceUntil)
        .Run();
}

void QuizProgress::RecordStreak(Transaction& tx, PlayerId player, std::int64_t day, std::int64_t streak,
                                std::int64_t now) {
    // Only a longer run replaces the stored one. A run of 3 at noon and another 3 in the evening
    // keep the noon time, which decides the rank among equals.
    tx.Prepare(
          "INSERT INTO quiz_daily_streaks (player_id, day, best, reached_at) VALUES (?, ?, ?, ?)"
          " ON CONFLICT (player_id, day) DO UPDATE SET best = excluded.best, reached_at = excluded.reached_at"
          " WHERE excluded.best > quiz_daily_streaks.best")
        .BindAll(player, day, streak, now)
        .Run();
}

std::vector<DailyStreak> QuizProgress::TopStreaksOnDay(Transaction& tx, std::int64_t day, int limit) {
    Statement q = tx.Prepare(
        "SELECT player_id, best, reached_at FROM quiz_daily_streaks WHERE day = ? AND best > 0"
        " ORDER BY best DESC, reached_at, player_id LIMIT ?");
    q.BindAll(day, limit);
    std::vector<DailyStreak> top;
    while (q.Step()) {
        top.push_back({q.Int(0), q.Int(1), q.Int(2)});
    }
    return top;
}

std::int64_t QuizProgress::BestStreakOnDay(Transaction& tx, PlayerId player, std::int64_t day) {
    Statement q = tx.Prepare("SELECT best FROM quiz_daily_streaks WHERE player_id = ? AND day = ?");
    q.BindAll(player, day);
    return q.Step() ? q.Int(0) : 0;
}

std::optional<std::int64_t> QuizProgress::WheelChance(Transaction& tx, PlayerId player, std::int64_t now) {
    const QuizCounters c = Read(tx, player);
    // A chance whose lapse time equals now already counts as over.
    if (!QuizRules::HasWheelChance(c, now)) {
        return std::nullopt;
    }
    return c.wheelChanceUntil;
}

bool QuizProgress::UseWheelChance(Transaction& tx, PlayerId player, std::int64_t now) {
    QuizCounters c = Read(tx, player);
    if (!QuizRules::HasWheelChance(c, now)) {
        return false;
    }
    // Zeroing the lapse time makes a second use return false. The need for the next chance stays
    // as it is, because ApplyResult moves it.
    c.wheelChanceUntil = 0;
    Save(tx, player, c);
    return true;
}

nlohmann::ordered_json AnswerCountersReply(const QuizCounters& c, bool stopPassReward, std::int64_t now) {
    // The lapse time is sent even when it has passed, so has_wheel_reward is the field that tells
    // whether a chance is open.
    return {{"total_quiz_count", c.total},
            {"right_quiz_count", c.right},
            {"stop_pass_reward", stopPassReward ? 1 : 0},
            {"has_wheel_reward", QuizRules::HasWheelChance(c, now) ? 1 : 0},
            {"wheel_reward_lose_time", c.wheelChanceUntil},
            {"next_wheel_reward_need_count", c.nextWheelNeed},
            {"continuous_right_count", c.streak}};
}

}  // namespace QuizServer
