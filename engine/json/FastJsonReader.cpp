#include "engine/json/FastJsonReader.hpp"

#include <charconv>
#include <string>

#include "engine/json/Utf8Check.hpp"

namespace Engine::JsonDetail {

namespace {

template <class J>
class Reader {
public:
    Reader(std::string_view text, int maxDepth)
        : m_p(reinterpret_cast<const unsigned char*>(text.data())),
          m_end(m_p + text.size()),
          m_maxDepth(maxDepth) {}

    std::optional<J> Document() {
        J value;
        if (!Value(value, 0)) {
            return std::nullopt;
        }
        SkipSpace();
        if (m_p != m_end) {
            return std::nullopt;
        }
        return value;
    }

private:
    void SkipSpace() {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t')) {
            ++m_p;
        }
    }

    bool Literal(std::string_view word) {
        if (static_cast<std::size_t>(m_end - m_p) < word.size() ||
            std::string_view(reinterpret_cast<const char*>(m_p), word.size()) != word) {
            return false;
        }
        m_p += word.size();
        return true;
    }

    bool Value(J& out, int depth) {
        SkipSpace();
        if (m_p == m_end) {
            return false;
        }
        switch (*m_p) {
            case '{':
                return depth < m_maxDepth && Object(out, depth + 1);
            case '[':
                return depth < m_maxDepth && Array(out, depth + 1);
            case '"': {
                std::string text;
                if (!String(text)) {
                    return false;
                }
                out = std::move(text);
                return true;
            }
            case 't':
                out = true;
                return Literal("true");
            case 'f':
                out = false;
                return Literal("false");
            case 'n':
                out = nullptr;
                return Literal("null");
            default:
                return Number(out);
        }
    }

    bool Object(J& out, int depth) {
        ++m_p;  // '{'
        out = J::object();
        auto& object = out.template get_ref<typename J::object_t&>();
        SkipSpace();
        if (m_p < m_end && *m_p == '}') {
            ++m_p;
            return true;
        }
        std::string key;
        for (;;) {
            SkipSpace();
            if (m_p == m_end || *m_p != '"' || !String(key)) {
                return false;
            }
            SkipSpace();
            if (m_p == m_end || *m_p != ':') {
                return false;
            }
            ++m_p;
            J element;
            if (!Value(element, depth)) {
                return false;
            }
            object[key] = std::move(element);
            SkipSpace();
            if (m_p == m_end) {
                return false;
            }
            if (*m_p == '}') {
                ++m_p;
                return true;
            }
            if (*m_p != ',') {
                return false;
            }
            ++m_p;
        }
    }

    bool Array(J& out, int depth) {
        ++m_p;  // '['
        out = J::array();
        auto& array = out.template get_ref<typename J::array_t&>();
        SkipSpace();
        if (m_p < m_end && *m_p == ']') {
            ++m_p;
            return true;
        }
        for (;;) {
            array.emplace_back();
            if (!Value(array.back(), depth)) {
                return false;
            }
            SkipSpace();
            if (m_p == m_end) {
                return false;
            }
            if (*m_p == ']') {
                ++m_p;
                return true;
            }
            if (*m_p != ',') {
                return false;
            }
            ++m_p;
        }
    }

    // At the opening quote; the text without its quotes, escapes resolved.
    bool String(std::string& out) {
        ++m_p;
        out.clear();
        const unsigned char* run = m_p;
        while (m_p < m_end) {
            const unsigned char c = *m_p;
            if (c == '"') {
                out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(m_p - run));
                ++m_p;
                return true;
            }
            if (c < 0x20) {
                return false;
            }
            if (c >= 0x80) {
                const std::size_t length = Utf8SequenceLength(m_p, m_end);
                if (length == 0) {
                    return false;
                }
                m_p += length;
                continue;
            }
            if (c != '\\') {
                ++m_p;
                continue;
            }
            out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(m_p - run));
            if (m_p + 1 == m_end) {
                return false;
            }
            char resolved = 0;
            switch (m_p[1]) {
                case '"':
                    resolved = '"';
                    break;
                case '\\':
                    resolved = '\\';
                    break;
                case '/':
                    resolved = '/';
                    break;
                case 'b':
                    resolved = '\b';
                    break;
                case 'f':
                    resolved = '\f';
                    break;
                case 'n':
                    resolved = '\n';
                    break;
                case 'r':
                    resolved = '\r';
                    break;
                case 't':
                    resolved = '\t';
                    break;
                default:
                    return false;  // \u and anything else: the library's reader
            }
            out.push_back(resolved);
            m_p += 2;
            run = m_p;
        }
        return false;
    }

    // Integers only: an optional minus, then 0 or a digit 1-9 and more digits.
    bool Number(J& out) {
        const unsigned char* start = m_p;
        const bool negative = *m_p == '-';
        const unsigned char* digits = negative ? m_p + 1 : m_p;
        const unsigned char* q = digits;
        while (q < m_end && *q >= '0' && *q <= '9') {
            ++q;
        }
        if (q == digits || (*digits == '0' && q - digits > 1)) {
            return false;
        }
        if (q < m_end && (*q == '.' || *q == 'e' || *q == 'E')) {
            return false;
        }
        const char* first = reinterpret_cast<const char*>(start);
        const char* last = reinterpret_cast<const char*>(q);
        if (negative) {
            std::int64_t v = 0;
            const auto r = std::from_chars(first, last, v);
            if (r.ec != std::errc() || r.ptr != last) {
                return false;
            }
            out = v;
        } else {
            std::uint64_t v = 0;
            const auto r = std::from_chars(first, last, v);
            if (r.ec != std::errc() || r.ptr != last) {
                return false;
            }
            out = v;
        }
        m_p = q;
        return true;
    }

    const unsigned char* m_p;
    const unsigned char* m_end;
    int m_maxDepth;
};

}  // namespace

std::optional<nlohmann::json> TryFastParse(std::string_view text, int maxDepth, const nlohmann::json*) {
    return Reader<nlohmann::json>(text, maxDepth).Document();
}

std::optional<nlohmann::ordered_json> TryFastParse(std::string_view text, int maxDepth,
                                                   const nlohmann::ordered_json*) {
    return Reader<nlohmann::ordered_json>(text, maxDepth).Document();
}

}  // namespace Engine::JsonDetail
