#include "engine/json/JsonWriter.hpp"

#include <charconv>

#include "engine/json/Utf8Check.hpp"

namespace Engine {

namespace {

template <class J>
class Writer {
public:
    Writer(std::string& out, int indent) : m_out(out), m_indent(indent) {}

    // False when a string is not valid UTF-8 (or a binary value turns up): the caller
    // lets the library write the whole text, or report the error.
    bool Write(const J& value, int depth) {
        using V = typename J::value_t;
        switch (value.type()) {
            case V::object: {
                const auto& object = value.template get_ref<const typename J::object_t&>();
                if (object.empty()) {
                    m_out.append("{}");
                    return true;
                }
                m_out.push_back('{');
                bool first = true;
                for (const auto& [key, element] : object) {
                    if (!first) {
                        m_out.push_back(',');
                    }
                    first = false;
                    NewLine(depth + 1);
                    if (!WriteString(key)) {
                        return false;
                    }
                    m_out.append(m_indent >= 0 ? "\": " : "\":", m_indent >= 0 ? 3 : 2);
                    if (!Write(element, depth + 1)) {
                        return false;
                    }
                }
                NewLine(depth);
                m_out.push_back('}');
                return true;
            }
            case V::array: {
                const auto& array = value.template get_ref<const typename J::array_t&>();
                if (array.empty()) {
                    m_out.append("[]");
                    return true;
                }
                m_out.push_back('[');
                bool first = true;
                for (const J& element : array) {
                    if (!first) {
                        m_out.push_back(',');
                    }
                    first = false;
                    NewLine(depth + 1);
                    if (!Write(element, depth + 1)) {
                        return false;
                    }
                }
                NewLine(depth);
                m_out.push_back(']');
                return true;
            }
            case V::string:
                if (!WriteString(value.template get_ref<const std::string&>())) {
                    return false;
                }
                m_out.push_back('"');
                return true;
            case V::boolean:
                m_out.append(value.template get<bool>() ? "true" : "false");
                return true;
            case V::null:
                m_out.append("null");
                return true;
            case V::number_integer:
                AppendNumber(value.template get<std::int64_t>());
                return true;
            case V::number_unsigned:
                AppendNumber(value.template get<std::uint64_t>());
                return true;
            case V::binary:  // laid out over several lines: the library writes the whole text
                return false;
            default:  // floats and discarded values: the library's own text
                m_out.append(value.dump());
                return true;
        }
    }

private:
    void NewLine(int depth) {
        if (m_indent < 0) {
            return;
        }
        m_out.push_back('\n');
        m_out.append(static_cast<std::size_t>(depth) * static_cast<std::size_t>(m_indent), ' ');
    }

    template <class N>
    void AppendNumber(N n) {
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
        m_out.append(buffer, result.ptr);
    }

    // Writes the opening quote and the escaped text, leaving the closing quote to the
    // caller (a key is followed by "\": " in one append).
    bool WriteString(const std::string& text) {
        m_out.push_back('"');
        const auto* p = reinterpret_cast<const unsigned char*>(text.data());
        const auto* end = p + text.size();
        const auto* run = p;  // start of bytes copied as they are
        while (p < end) {
            const unsigned char c = *p;
            if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
                ++p;
                continue;
            }
            if (c >= 0x80) {
                const std::size_t length = JsonDetail::Utf8SequenceLength(p, end);
                if (length == 0) {
                    return false;
                }
                p += length;
                continue;
            }
            m_out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
            switch (c) {
                case '"':
                    m_out.append("\\\"");
                    break;
                case '\\':
                    m_out.append("\\\\");
                    break;
                case '\b':
                    m_out.append("\\b");
                    break;
                case '\t':
                    m_out.append("\\t");
                    break;
                case '\n':
                    m_out.append("\\n");
                    break;
                case '\f':
                    m_out.append("\\f");
                    break;
                case '\r':
                    m_out.append("\\r");
                    break;
                default: {
                    static constexpr char kHex[] = "0123456789abcdef";
                    const char escape[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
                    m_out.append(escape, sizeof escape);
                    break;
                }
            }
            run = ++p;
        }
        m_out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
        return true;
    }

    std::string& m_out;
    int m_indent;
};

template <class J>
std::string Dump(const J& value, int indent) {
    std::string out;
    out.reserve(256);
    if (!Writer<J>(out, indent).Write(value, 0)) {
        return value.dump(indent);  // the library's text, or its error for a bad string
    }
    return out;
}

}  // namespace

std::string DumpJson(const nlohmann::json& value, int indent) {
    return Dump(value, indent);
}

std::string DumpJson(const nlohmann::ordered_json& value, int indent) {
    return Dump(value, indent);
}

}  // namespace Engine
