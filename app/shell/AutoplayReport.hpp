#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace MovieQuiz {

// One question as the scripted player played it.
struct PlayedQuestion {
    int32_t round = 0;     // 1..N: the order in which the player answered
    int32_t question = 0;  // the number the quiz screen showed ("第 N 题")
    int32_t button = 0;    // 1..4, the answer button tapped
    bool right = false;
    // "take" or "double" after a right answer, "retry" or "skip" after a wrong one.
    std::string action;
    int32_t rewardFen = 0;  // what the server credited for it
    int32_t cashFen = 0;    // balances once the popup had closed
    int32_t coins = 0;
};

// A player's balances: the client's (PlayerData) or the server's ledger.
struct Balances {
    int64_t cashFen = 0;
    int64_t coins = 0;
    bool operator==(const Balances&) const = default;
};

// What the scripted player writes: one line per question on the console, the same as a
// JSON object per line in the log file (when asked for), and a summary at the end.
class AutoplayReport {
public:
    // Opens (truncates) the log file; throws std::runtime_error when it cannot be written.
    AutoplayReport(std::ostream& console, const std::optional<std::filesystem::path>& logFile);

    void Add(const PlayedQuestion& played);
    // A round through the other tabs after `afterRound` questions: what each step found.
    void Visit(int32_t number, int32_t afterRound, const std::vector<std::string>& outcomes,
               const Balances& balances);
    // gameSeconds and realSeconds of the whole run; tapSeconds: real time the player
    // itself spent waiting for its taps to land (the rest is the game's waits).
    void Summary(uint32_t seed, double gameSeconds, double realSeconds, double tapSeconds);
    // The final check of the client's balances against the server's ledger.
    void BalanceCheck(const Balances& client, const Balances& server);
    void BalanceNotChecked(const std::string& why);
    void Stuck(const std::string& reason, double gameSeconds);

    int32_t Played() const { return m_played; }

    static std::string ConsoleLine(const PlayedQuestion& played);
    static std::string JsonLine(const PlayedQuestion& played);
    static std::string BalanceLine(const Balances& client, const Balances& server);

private:
    std::ostream& m_console;
    std::ofstream m_log;
    int32_t m_played = 0;
    int32_t m_right = 0;
    int64_t m_rewards = 0;
    int32_t m_lastCash = 0;
    int32_t m_lastCoins = 0;
};

}  // namespace MovieQuiz
