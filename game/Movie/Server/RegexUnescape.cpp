/*
 * Walks the text once, copying ordinary bytes and turning each backslash sequence into the
 * character it stands for. Run consumes the backslash and hands over to Escape, which picks a
 * decoder by the next character. The decoders share m_pos and append to the same output, and each
 * must leave m_pos on the first byte after its escape. The first malformed escape throws, so no
 * partial result comes back.
 */
#include "game/Movie/Server/RegexUnescape.hpp"

#include <charconv>
#include <cstdint>

#include "engine/render/Utf8.hpp"

namespace Movie::Server {
namespace {

bool IsAsciiWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    std::string Run() {
        std::string out;
        out.reserve(m_text.size());
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos++];
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_pos >= m_text.size()) {
                Fail("a backslash at the end");
            }
            Escape(out);
        }
        return out;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw UnescapeError("cannot unescape: " + what + " at offset " + std::to_string(m_pos));
    }

    uint32_t Hex(size_t digits) {
        // substr clips near the end of the text, so the size is compared as well: when only 12 is
        // left of four digits, it is 2. from_chars stops at a non-hex character, which end
        // reveals. m_pos moves only on success, so the error offset points at the first digit.
        const std::string_view text = m_text.substr(m_pos, digits);
        uint32_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
        if (error != std::errc() || text.size() != digits || end != text.data() + digits) {
            Fail("too few hex digits");
        }
        m_pos += digits;
        return value;
    }

    void Utf16(std::string& out) {
        const uint32_t unit = Hex(4);
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            Fail("a lone low surrogate");
        }
        if (unit < 0xD800 || unit > 0xDBFF) {
            Engine::AppendUtf8(out, unit);
            return;
        }
        if (m_text.substr(m_pos, 2) != "\\u") {
            Fail("a lone high surrogate");
        }
        m_pos += 2;
        const uint32_t low = Hex(4);
        if (low < 0xDC00 || low > 0xDFFF) {
            Fail("a lone high surrogate");
        }
        // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        Engine::AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
    }

    void Octal(std::string& out) {
        uint32_t value = 0;
        // Escape leaves the first digit unread, so at least one is found here; \101 gives 65, an
        // 'A'.
        for (int i = 0; i < 3 && m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '7'; ++i) {
            value = value * 8 + static_cast<uint32_t>(m_text[m_pos++] - '0');
        }
        // Three digits can reach 511; the mask keeps the low eight bits, so \400 becomes 0.
        Engine::AppendUtf8(out, value & 0xFF);
    }

    void Control(std::string& out) {
        if (m_pos >= m_text.size()) {
            Fail("a missing control character");
        }
        char c = m_text[m_pos++];
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - ('a' - 'A'));
        }
        // Letters map to 1 to 26, so \cJ is 10, a newline; '@' gives 0 and '_' gives 31, the last
        // one accepted.
        const int code = c - '@';
        if (code < 0 || code >= ' ') {
            Fail("an unknown control character");
        }
        out += static_cast<char>(code);
    }

    void Escape(std::string& out) {
        const char c = m_text[m_pos];
        if (c >= '0' && c <= '7') {
            Octal(out);
            return;
        }
        ++m_pos;
        switch (c) {
            case 'a':
                out += '\a';
                return;
            case 'b':
                out += '\b';
                return;
            case 'e':
                out += '\x1B';
                return;
            case 'f':
                out += '\f';
                return;
            case 'n':
                out += '\n';
                return;
            case 'r':
                out += '\r';
                return;
            case 't':
                out += '\t';
                return;
            case 'v':
                out += '\v';
                return;
            case 'x':
                Engine::AppendUtf8(out, Hex(2));
                return;
            case 'u':
                Utf16(out);
                return;
            case 'c':
                Control(out);
                return;
            default:
                break;
        }
        // The digits 8 and 9 end up here too, as only 0 to 7 start an octal escape.
        if (IsAsciiWordChar(c)) {
            Fail(std::string("an unknown escape \\") + c);
        }
        out += c;  // also the first byte of a character beyond ASCII, whose rest follows as is
    }

    std::string_view m_text;
    size_t m_pos = 0;
};

}  // namespace

std::string RegexUnescape(std::string_view text) {
    return Reader(text).Run();
}

}  // namespace Movie::Server
