/*
 * Writes the record of a scripted play: readable lines on the console and, when a log file was
 * given, one JSON object per line in it. Add and Visit write to both, while the summary, balance
 * and stuck messages go to the console only. Add also keeps the running totals that Summary and
 * Stuck print later, so those must come after the questions they cover.
 */
#include "app/shell/AutoplayReport.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace MovieQuiz {
namespace {

// One decimal is enough for the reader: 12.34 gives "12.3". It also formats the percentage in
// Summary.
std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

}  // namespace

AutoplayReport::AutoplayReport(std::ostream& console, const std::optional<std::filesystem::path>& logFile)
    : m_console(console) {
    if (logFile) {
        // Truncates, so a log from an earlier run is replaced. Opening it in the constructor makes
        // an unwritable path fail before any question is played.
        m_log.open(*logFile, std::ios::out | std::ios::trunc);
        if (!m_log) {
            throw std::runtime_error("--autoplay-log " + logFile->string() + " cannot be written");
        }
    }
}

std::string AutoplayReport::ConsoleLine(const PlayedQuestion& p) {
    return "autoplay: question " + std::to_string(p.question) + ", button " + std::to_string(p.button) +
           ", " + (p.right ? "right" : "wrong") + ", " + p.action + ", reward " +
           std::to_string(p.rewardFen) + " fen, cash " + std::to_string(p.cashFen) + " fen, coins " +
           std::to_string(p.coins);
}

std::string AutoplayReport::JsonLine(const PlayedQuestion& p) {
    // ordered_json keeps the keys in the order written here; the plain json type would sort them
    // by name.
    const nlohmann::ordered_json line = {
        {"question", p.question}, {"button", p.button}, {"right", p.right}, {"reward_fen", p.rewardFen},
        {"cash_fen", p.cashFen},  {"coins", p.coins},   {"round", p.round}, {"action", p.action}};
    return line.dump();
}

void AutoplayReport::Add(const PlayedQuestion& played) {
    ++m_played;
    m_right += played.right ? 1 : 0;
    // Rewards are summed, but cash and coins are balances already, so only the latest values are
    // kept.
    m_rewards += played.rewardFen;
    m_lastCash = played.cashFen;
    m_lastCoins = played.coins;
    m_console << ConsoleLine(played) << std::endl;
    if (m_log.is_open()) {
        m_log << JsonLine(played) << '\n';
        // Flushed after each line, so that the file can be followed during play and keeps its
        // lines if the run is cut short.
        m_log.flush();
    }
}

// Leaves the totals and last balances alone, so Summary still shows the balances after the last
// question, not after a later visit.
void AutoplayReport::Visit(int32_t number, int32_t afterRound, const std::vector<std::string>& outcomes,
                           const Balances& balances) {
    std::string steps;
    for (const std::string& outcome : outcomes) {
        // Outcomes "a" and "b" become "a; b" on the console; the log keeps them as an array.
        steps += (steps.empty() ? "" : "; ") + outcome;
    }
    m_console << "autoplay: visit " << number << " after question " << afterRound << ": " << steps
              << "; cash " << balances.cashFen << " fen, coins " << balances.coins << std::endl;
    if (m_log.is_open()) {
        const nlohmann::ordered_json line = {{"visit", number},
                                             {"after_round", afterRound},
                                             {"steps", outcomes},
                                             {"cash_fen", balances.cashFen},
                                             {"coins", balances.coins}};
        m_log << line.dump() << '\n';
        m_log.flush();
    }
}

void AutoplayReport::Summary(uint32_t seed, double gameSeconds, double realSeconds, double tapSeconds) {
    // Guards against dividing by zero when no real time has passed. With 40 s real and 10 s of
    // taps the share is 25.0 % and 30.0 s count as waiting on the game.
    const double share = realSeconds > 0 ? 100.0 * tapSeconds / realSeconds : 0.0;
    m_console << "autoplay: " << m_played << " questions played (" << m_right << " right, "
              << (m_played - m_right) << " wrong), " << m_rewards << " fen won; cash " << m_lastCash
              << " fen, coins " << m_lastCoins << "; seed " << seed << ", " << Seconds(gameSeconds)
              << " s of game time in " << Seconds(realSeconds) << " s (" << Seconds(realSeconds - tapSeconds)
              << " s waiting on the game, " << Seconds(tapSeconds) << " s = " << Seconds(share)
              << " % on the player's own taps)" << std::endl;
}

// Both sides are printed even when they agree, so a mismatch shows at once which of cash and coins
// differs.
std::string AutoplayReport::BalanceLine(const Balances& client, const Balances& server) {
    return "autoplay: balances " + std::string(client == server ? "agree" : "DISAGREE") + ": client cash " +
           std::to_string(client.cashFen) + " fen, coins " + std::to_string(client.coins) +
           "; server ledger cash " + std::to_string(server.cashFen) + " fen, coins " +
           std::to_string(server.coins);
}

void AutoplayReport::BalanceCheck(const Balances& client, const Balances& server) {
    m_console << BalanceLine(client, server) << std::endl;
}

// Tells a skipped comparison apart from one that agreed.
void AutoplayReport::BalanceNotChecked(const std::string& why) {
    m_console << "autoplay: balances not checked: " << why << std::endl;
}

void AutoplayReport::Stuck(const std::string& reason, double gameSeconds) {
    m_console << "autoplay: stuck after " << m_played << " questions at " << Seconds(gameSeconds)
              << " s of game time: " << reason << std::endl;
}

}  // namespace MovieQuiz
