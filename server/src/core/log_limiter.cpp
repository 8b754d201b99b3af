/*
 * Limits how many warnings reach the log per time window and makes outside text printable on one
 * line. Windows are driven by calls, not a timer, so held lines are reported only when a later
 * warning opens a new window.
 */
#include "server/src/core/log_limiter.h"

namespace QuizServer {

void LogLimiter::Warning(std::string_view line) {
    std::uint64_t held = 0;
    {
        std::lock_guard lock(m_mutex);
        const auto now = std::chrono::steady_clock::now();
        if (now - m_windowStart >= m_interval) {
            m_windowStart = now;
            m_written = 0;
            held = m_held;
            m_held = 0;
        }
        // With a burst of 2, five calls in one window write two lines and hold three.
        if (m_written >= m_burst) {
            ++m_held;
            return;
        }
        ++m_written;
    }
    // Written after the lock is released, so slow log output doesn't block other callers'
    // counting.
    if (held != 0) {
        LogWarning(std::to_string(held) + " more " + m_what + " lines were not logged");
    }
    LogWarning(line);
}

std::string EscapeForLog(std::string_view text, std::size_t maxLength) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(std::min(text.size(), maxLength) + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The limit is tested before each byte, so the result can exceed it: at 199 of 200, an
        // escape gives 203 and the dots 206.
        if (out.size() >= maxLength) {
            out += "...";
            break;
        }
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte > 0x7e || byte == '\\') {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

}  // namespace QuizServer
