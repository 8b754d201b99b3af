#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

// One argument of Format: an integer, a float (single precision kept as such), a
// double, a bool or text.
class FormatArg {
public:
    enum class Kind : uint8_t { Signed, Unsigned, Float, Double, Bool, Text };

    template <std::signed_integral T>
    FormatArg(T value) : m_kind(Kind::Signed), m_signed(value) {}  // NOLINT: implicit by design
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>) FormatArg(T value)
        : m_kind(Kind::Unsigned), m_unsigned(value) {}                             // NOLINT
    FormatArg(bool value) : m_kind(Kind::Bool), m_signed(value ? 1 : 0) {}         // NOLINT
    FormatArg(float value) : m_kind(Kind::Float), m_double(value) {}               // NOLINT
    FormatArg(double value) : m_kind(Kind::Double), m_double(value) {}             // NOLINT
    FormatArg(const char* text) : m_kind(Kind::Text), m_text(text ? text : "") {}  // NOLINT
    FormatArg(std::string_view text) : m_kind(Kind::Text), m_text(text) {}         // NOLINT
    FormatArg(const std::string& text) : m_kind(Kind::Text), m_text(text) {}       // NOLINT

    Kind GetKind() const { return m_kind; }
    int64_t Signed() const { return m_signed; }
    uint64_t Unsigned() const { return m_unsigned; }
    double Floating() const { return m_double; }
    std::string_view Text() const { return m_text; }

private:
    Kind m_kind;
    int64_t m_signed = 0;
    uint64_t m_unsigned = 0;
    double m_double = 0.0;
    std::string_view m_text;
};

// A malformed format: unbalanced braces, a bad index, an unknown format letter.
class FormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Composite formatting: "{index[,alignment][:format]}" with "{{" and "}}" for braces.
//  - {0} of a float: up to 7 significant digits, no trailing zeros ("0.6", "12.34");
//    of a double: up to 15; exponent form "1E+07" beyond that range.
//  - Standard formats: D[n] (integers only), F[n], N[n] (group separators), G[n],
//    X[n] / x[n] (integers only).
//  - Custom formats: '0' and '#' digit placeholders, '.', ',' grouping, '%', quoted
//    literals: {0:00} → "05", {0:0.00} → "2.50".
//    Not supported: ';' sections, scaling commas before the point, exponent patterns.
//  Rounding is half away from zero on the exact value of the argument (2.675f is
//  really 2.67499995 and gives "2.67"; 0.125 gives "0.13"). A result that rounds to
//  zero carries no minus sign. Text ignores format strings.
std::string FormatList(std::string_view format, std::initializer_list<FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatList(format, {FormatArg(args)...});
}

}  // namespace Engine
