/*
 * Parses a server reply in one forward pass and gives up with nullopt at the first thing it does
 * not expect. QuickReadReply drives a Scanner whose single position moves on with each token and
 * is not restored on failure, so a failed read ends the whole attempt. Texts come out as views
 * into the input, and data is copied into a string of its own. PlainAscii8 lets Text pass over a
 * long text eight characters at a time.
 */
#include "game/Movie/Server/QuickReplyReader.hpp"

#include <cstdint>
#include <cstring>

namespace Movie::Server {
namespace {

// Whether all eight bytes are printable ASCII other than '"' and '\\'.
bool PlainAscii8(const char* p) {
    uint64_t x;
    std::memcpy(&x, p, sizeof x);
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    // Subtracting 1 from a zero byte borrows and sets its high bit, while ~v drops bytes that had
    // it already. A borrow can spill into the next byte, but it starts only at a byte that already
    // matches, so the yes-or-no answer stays right.
    auto hasZero = [](uint64_t v) { return (v - kOnes) & ~v & kHigh; };
    const uint64_t below = (x - kOnes * 0x20) & ~x & kHigh;  // some byte < 0x20 (bytes < 0x80)
    // '~' is 0x7e and becomes 0x7f, but 0x7f becomes 0x80 and shows in the high bit; 0xff wraps,
    // and x & kHigh catches it.
    const uint64_t above = (x + kOnes * 0x01) & kHigh;       // some byte >= 0x7f (for bytes < 0x80)
    return ((x & kHigh) | below | above | hasZero(x ^ (kOnes * '"')) | hasZero(x ^ (kOnes * '\\'))) == 0;
}

class Scanner {
public:
    explicit Scanner(std::string_view text) : m_text(text) {}

    void SkipSpace() {
        while (m_at < m_text.size() && IsSpace(m_text[m_at])) {
            ++m_at;
        }
    }
    bool Take(char c) {
        SkipSpace();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    bool AtEnd() {
        SkipSpace();
        return m_at == m_text.size();
    }
    // A text of printable ASCII without escapes.
    std::optional<std::string_view> Text() {
        if (!Take('"')) {
            return std::nullopt;
        }
        const size_t start = m_at;
        // Eight characters at a time while none of them ends the text or needs a closer look.
        while (m_at + 8 <= m_text.size() && PlainAscii8(m_text.data() + m_at)) {
            m_at += 8;
        }
        for (; m_at < m_text.size(); ++m_at) {
            const char c = m_text[m_at];
            if (c == '"') {
                // The length uses the position before the increment, which then steps past the
                // closing quote; for "ab" it is 2.
                return m_text.substr(start, m_at++ - start);
            }
            // With a signed char, bytes from 0x80 up are negative and fail the first test; with an
            // unsigned one they fail the second.
            if (c < 0x20 || c > 0x7e || c == '\\') {
                return std::nullopt;
            }
        }
        return std::nullopt;
    }
    // An integer of up to nine digits (no leading zeros, as JSON has it).
    std::optional<int32_t> Integer() {
        SkipSpace();
        const bool negative = m_at < m_text.size() && m_text[m_at] == '-';
        m_at += negative ? 1 : 0;
        const size_t start = m_at;
        int32_t value = 0;
        while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9') {
            // Nine digits reach 999999999 at most, which int32_t holds, so neither the sum nor the
            // negation overflows.
            if (m_at - start == 9) {
                return std::nullopt;  // beyond nine digits it may not fit
            }
            value = value * 10 + (m_text[m_at++] - '0');
        }
        const size_t digits = m_at - start;
        // A lone 0 passes; 007 and a bare minus do not.
        if (digits == 0 || (digits > 1 && m_text[start] == '0')) {
            return std::nullopt;
        }
        if (m_at < m_text.size() && (m_text[m_at] == '.' || m_text[m_at] == 'e' || m_text[m_at] == 'E')) {
            return std::nullopt;
        }
        return negative ? -value : value;
    }
    bool Null() {
        SkipSpace();
        // substr clips at the end and m_at never exceeds the size, so a short tail just compares
        // unequal.
        if (m_text.substr(m_at, 4) == "null") {
            m_at += 4;
            return true;
        }
        return false;
    }

private:
    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    std::string_view m_text;
    size_t m_at = 0;
};

}  // namespace

std::optional<ServerResponseEncrypt> QuickReadReply(std::string_view text) {
    Scanner in(text);
    ServerResponseEncrypt reply;
    bool seenCode = false;
    bool seenMessage = false;
    bool seenData = false;
    if (!in.Take('{')) {
        return std::nullopt;
    }
    if (!in.Take('}')) {
        // A comma must be followed by another key, so {"code":0,} is refused at the brace.
        do {
            const std::optional<std::string_view> key = in.Text();
            if (!key || !in.Take(':')) {
                return std::nullopt;
            }
            if (*key == "code" && !seenCode) {
                const std::optional<int32_t> code = in.Integer();
                if (!code) {
                    return std::nullopt;
                }
                reply.code = *code;
                seenCode = true;
            } else if (*key == "message" && !seenMessage) {
                const std::optional<std::string_view> message = in.Text();
                if (!message) {
                    return std::nullopt;
                }
                reply.message = *message;
                seenMessage = true;
            } else if (*key == "data" && !seenData) {
                if (!in.Null()) {
                    const std::optional<std::string_view> data = in.Text();
                    if (!data) {
                        return std::nullopt;
                    }
                    reply.data = std::string(*data);
                }
                seenData = true;
            } else {
                return std::nullopt;  // another field, or one seen twice
            }
        } while (in.Take(','));
        if (!in.Take('}')) {
            return std::nullopt;
        }
    }
    if (!in.AtEnd()) {
        return std::nullopt;
    }
    return reply;
}

}  // namespace Movie::Server
