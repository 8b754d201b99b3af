#include "server/src/storage/connection_string.h"

#include <regex>

namespace QuizServer {

bool IsPostgresUrl(std::string_view text) {
    return text.starts_with("postgresql://") || text.starts_with("postgres://");
}

std::string RedactConnectionString(std::string_view text) {
    std::string s(text);
    if (IsPostgresUrl(s)) {
        const std::size_t start = s.find("://") + 3;
        // The authority ends at the first '/', '?' or '#'; its user info at the last '@'.
        const std::size_t end = s.find_first_of("/?#", start);
        const std::size_t at = s.rfind('@', end == std::string::npos ? std::string::npos : end);
        if (at != std::string::npos && at >= start) {
            const std::size_t colon = s.find(':', start);
            if (colon != std::string::npos && colon < at) {
                s.replace(colon + 1, at - colon - 1, "***");
            }
        }
        static const std::regex kQueryPassword(R"(([?&]password=)[^&#]*)", std::regex::icase);
        return std::regex_replace(s, kQueryPassword, "$1***");
    }
    // key=value form: a value is a word or single-quoted with backslash escapes.
    static const std::regex kPassword(R"((\bpassword\s*=\s*)('(?:[^'\\]|\\.)*'|\S*))", std::regex::icase);
    return std::regex_replace(s, kPassword, "$1***");
}

}  // namespace QuizServer
