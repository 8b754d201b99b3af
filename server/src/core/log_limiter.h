#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "server/src/core/log.h"

namespace QuizServer {

// Lets at most `burst` lines through per `interval`; the lines held back are counted and
// reported in one line when the next interval opens. For lines that outside clients can
// cause at will (refusals), so that a flood of bad requests cannot flood the log.
class LogLimiter {
public:
    LogLimiter(std::string what, std::size_t burst, std::chrono::seconds interval)
        : m_what(std::move(what)), m_burst(burst), m_interval(interval) {}

    void Warning(std::string_view line);

private:
    std::string m_what;
    std::size_t m_burst;
    std::chrono::seconds m_interval;
    std::mutex m_mutex;
    std::chrono::steady_clock::time_point m_windowStart{};
    std::size_t m_written = 0;
    std::uint64_t m_held = 0;
};

// The text with control bytes, backslashes and bytes above 0x7e written as \xNN, so that
// a line built from outside input stays one line and shows what was sent.
std::string EscapeForLog(std::string_view text, std::size_t maxLength = 200);

}  // namespace QuizServer
