/*
 * Turns a composite format string and its arguments into text. FormatList copies literal
 * characters, parses each braced item, has FormatOne render the argument and then pads the result
 * to the requested width. FormatOne returns text and bools directly and sends numbers to Standard
 * (a letter with an optional precision) or Custom (a digit pattern). Apart from X and the
 * floating-point G form, numbers pass through a Decimal, whose digits RoundDigits rounds as
 * characters, so the rounding itself adds no binary error. The sign stays apart from the digits
 * until the end, which lets padding and grouping ignore it. Nothing is shared between calls, and
 * malformed input throws FormatError instead of returning partial text.
 */
#include "engine/core/Format.hpp"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace Engine {
namespace {

// A number as exact decimal digits: integer part, fraction part, sign.
struct Decimal {
    // Stays set for negative zero and for values that round to zero, so test it together with
    // IsZero before writing a minus.
    bool negative = false;
    std::string integer;   // no leading zeros; empty for 0
    std::string fraction;  // as many digits as asked for
    // An empty integer or fraction counts as zero, because all_of is true on an empty range.
    bool IsZero() const {
        return std::all_of(integer.begin(), integer.end(), [](char c) { return c == '0'; }) &&
               std::all_of(fraction.begin(), fraction.end(), [](char c) { return c == '0'; });
    }
};

// Rounds an exact digit string (digits before and after the point) to `places`
// decimals, half away from zero.
Decimal RoundDigits(bool negative, std::string integer, std::string fraction, int places) {
    Decimal d;
    d.negative = negative;
    const auto keep = static_cast<size_t>(std::max(0, places));
    // Read before the resize below drops this digit. The first dropped digit alone decides: '5' or
    // more means at least half, whatever follows it.
    const bool roundUp = fraction.size() > keep && fraction[keep] >= '5';
    // Cuts extra decimals or pads missing ones with zeros, so the fraction has exactly `keep`
    // digits: the integer 5 at two places gets "00".
    fraction.resize(keep, '0');
    if (roundUp) {
        // Both parts are joined so that a carry can run from the fraction into the integer. 9.96
        // at one place becomes "99", which carries to "00", gains a leading '1' and splits again
        // into "10" and "0".
        std::string digits = integer + fraction;
        int i = static_cast<int>(digits.size()) - 1;
        for (; i >= 0; --i) {
            if (digits[static_cast<size_t>(i)] == '9') {
                digits[static_cast<size_t>(i)] = '0';
            } else {
                ++digits[static_cast<size_t>(i)];
                break;
            }
        }
        // The carry ran past the first digit, so all the digits were nines and the number grows by
        // one digit.
        if (i < 0) {
            digits.insert(digits.begin(), '1');
        }
        // Splits by counting from the right, since the carry may have lengthened the integer part.
        integer = digits.substr(0, digits.size() - keep);
        fraction = digits.substr(digits.size() - keep);
    }
    const size_t firstNonZero = integer.find_first_not_of('0');
    // Leading zeros are stripped, so a zero integer part becomes empty. Callers decide whether to
    // show a "0" for it.
    d.integer = firstNonZero == std::string::npos ? "" : integer.substr(firstNonZero);
    d.fraction = fraction;
    return d;
}

// How many decimals the exact expansion of a finite double has: a binary fraction
// with its lowest set bit at 2^-k has exactly k decimals.
int ExactDecimals(double magnitude) {
    if (magnitude == 0.0) {
        return 0;
    }
    int exponent = 0;
    const double mantissa = std::frexp(magnitude, &exponent);  // magnitude = mantissa · 2^exponent
    // Scaling the mantissa by 2^53 turns all the significant bits of a double into a whole number,
    // so the cast loses nothing.
    const auto bits = static_cast<uint64_t>(std::ldexp(mantissa, 53));
    // The exponent of the lowest set bit. For 0.125, frexp gives 0.5 and exponent -2, the bits are
    // 2^52 with 52 trailing zeros, and -2 - 53 + 52 = -3, so three decimals are needed.
    const int lowest = exponent - 53 + std::countr_zero(bits);
    return lowest < 0 ? -lowest : 0;
}

Decimal FromDouble(double value, int places) {
    // Printed with every decimal of its exact expansion (so the printing does no rounding
    // of its own, which would be half-even), then rounded half away from zero.
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    // At least one digit more than `places`, so RoundDigits has a digit to judge, and never fewer
    // than the exact expansion needs.
    const int decimals = std::max(places + 1, ExactDecimals(magnitude));
    std::string text(static_cast<size_t>(decimals) + 320, '\0');  // 309 integer digits at most
    const auto printed =
        std::to_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::fixed, decimals);
    // to_chars writes no terminator. The end pointer it returns gives the real length.
    text.resize(static_cast<size_t>(printed.ptr - text.data()));
    const size_t dot = text.find('.');
    return RoundDigits(negative, text.substr(0, dot), dot == std::string::npos ? "" : text.substr(dot + 1),
                       places);
}

// An integer has no fraction to round. RoundDigits only pads it with zeros to `places` and empties
// the integer part when the value is 0.
Decimal FromInteger(bool negative, uint64_t magnitude, int places) {
    return RoundDigits(negative, std::to_string(magnitude), "", places);
}

Decimal ToDecimal(const FormatArg& arg, int places) {
    switch (arg.GetKind()) {
        case FormatArg::Kind::Signed: {
            const int64_t v = arg.Signed();
            // Negating in unsigned arithmetic also handles the smallest int64_t, whose magnitude
            // 9223372036854775808 does not fit in a signed value.
            const uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
            return FromInteger(v < 0, magnitude, places);
        }
        case FormatArg::Kind::Unsigned:
            return FromInteger(false, arg.Unsigned(), places);
        // Only Float and Double arrive here, since FormatOne has already returned for Bool and
        // Text.
        default:
            return FromDouble(arg.Floating(), places);
    }
}

bool IsInteger(const FormatArg& arg) {
    return arg.GetKind() == FormatArg::Kind::Signed || arg.GetKind() == FormatArg::Kind::Unsigned;
}
bool IsFloating(const FormatArg& arg) {
    return arg.GetKind() == FormatArg::Kind::Float || arg.GetKind() == FormatArg::Kind::Double;
}

// Puts a comma wherever the number of digits still to come is a multiple of three: "1234567" gives
// "1,234,567". Expects digits only, without a sign.
std::string Group(const std::string& digits) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        out += digits[i];
        const size_t left = n - i - 1;
        if (left > 0 && left % 3 == 0) {
            out += ',';
        }
    }
    return out;
}

// Adds the minus to an already padded or grouped body, unless the rounded digits are all zero:
// -0.001 with F2 gives "0.00".
std::string Signed(const Decimal& d, std::string body) {
    return (d.negative && !d.IsZero()) ? "-" + body : body;
}

// For values that failed isfinite. NaN is tested first because it compares false with everything
// and would otherwise come out as "Infinity".
std::string NonFinite(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    return value < 0 ? "-Infinity" : "Infinity";
}

// "G": significant digits, exponent form outside [1e-5, 10^precision).
std::string General(double value, int precision) {
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
    std::string text = buffer;
    const size_t e = text.find('e');
    if (e != std::string::npos) {
        text[e] = 'E';
    }
    // Only negative zero prints this way. It loses its sign here because this path does not go
    // through Signed.
    if (text == "-0") {
        text = "0";
    }
    return text;
}

// A negative precision means none was given, and each letter then applies its own default.
// FormatOne passes 0 to 99 otherwise.
std::string Standard(const FormatArg& arg, char letter, int precision) {
    const bool hasPrecision = precision >= 0;
    switch (letter) {
        case 'D':
        case 'd': {
            if (!IsInteger(arg)) {
                throw FormatError("Format: D needs an integer");
            }
            Decimal d = ToDecimal(arg, 0);
            std::string digits = d.integer.empty() ? "0" : d.integer;
            // Precision is a minimum digit count that excludes the sign, so -5 with D3 gives
            // "-005".
            if (hasPrecision && digits.size() < static_cast<size_t>(precision)) {
                digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
            }
            return Signed(d, digits);
        }
        case 'X':
        case 'x': {
            if (!IsInteger(arg)) {
                throw FormatError("Format: X needs an integer");
            }
            // Hex shows the bits, not a signed number. Signed arguments are held as 64 bits, so -1
            // prints as sixteen F digits.
            const uint64_t bits = arg.GetKind() == FormatArg::Kind::Signed
                                      ? static_cast<uint64_t>(arg.Signed())
                                      : arg.Unsigned();
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, letter == 'X' ? "%llX" : "%llx",
                          static_cast<unsigned long long>(bits));
            std::string digits = buffer;
            if (hasPrecision && digits.size() < static_cast<size_t>(precision)) {
                digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
            }
            return digits;
        }
        case 'F':
        case 'f':
        case 'N':
        case 'n': {
            // Must come before ToDecimal, which expects a finite value with digits to expand.
            if (IsFloating(arg) && !std::isfinite(arg.Floating())) {
                return NonFinite(arg.Floating());
            }
            const int places = hasPrecision ? precision : 2;
            Decimal d = ToDecimal(arg, places);
            std::string integer = d.integer.empty() ? "0" : d.integer;
            if (letter == 'N' || letter == 'n') {
                integer = Group(integer);
            }
            return Signed(d, places > 0 ? integer + "." + d.fraction : integer);
        }
        case 'G':
        case 'g': {
            // Integers print in full, and any precision given with G is dropped.
            if (IsInteger(arg)) {
                return Standard(arg, 'D', -1);
            }
            // A float is stored widened to double, where 0.6f is about 0.60000002. Seven digits
            // hide that tail and give "0.6". A precision of 0 also selects the default.
            const int defaultPrecision = arg.GetKind() == FormatArg::Kind::Float ? 7 : 15;
            return General(arg.Floating(), hasPrecision && precision > 0 ? precision : defaultPrecision);
        }
        default:
            throw FormatError(std::string("Format: unknown format letter '") + letter + "'");
    }
}

// A custom numeric format such as "0.00", "#,##0", "00", "0%".
std::string Custom(const FormatArg& arg, std::string_view pattern) {
    int intPlaceholders = 0;
    int minInt = 0;
    int maxFrac = 0;
    int minFrac = 0;
    bool seenPoint = false;
    bool grouping = false;
    bool percent = false;
    bool seenZeroInInt = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Quoted and escaped characters are literals, so zeros inside them must not count as
        // placeholders. The layout loop below has to skip them in the same way. An unclosed quote
        // runs to the end of the pattern.
        if (c == '\'' || c == '"') {
            const size_t close = pattern.find(c, i + 1);
            i = close == std::string_view::npos ? pattern.size() : close;
        } else if (c == '\\') {
            ++i;
        } else if (c == '.') {
            seenPoint = true;
        } else if (c == '0' || c == '#') {
            if (seenPoint) {
                ++maxFrac;
                if (c == '0') {
                    // The last '0' after the point sets how many decimals are compulsory,
                    // including any '#' before it: "0.0#" needs one decimal, "0.#0" needs two.
                    minFrac = maxFrac;
                }
            } else {
                ++intPlaceholders;
                // From the first '0' on, each integer placeholder demands a digit, even a '#':
                // "#,##0" needs one digit and "0,000" needs four.
                if (c == '0' || seenZeroInInt) {
                    seenZeroInInt = true;
                    ++minInt;
                }
            }
        } else if (c == ',' && !seenPoint && intPlaceholders > 0) {
            grouping = true;
        } else if (c == '%') {
            percent = true;
        }
    }
    double scaledDouble = 0.0;
    Decimal d;
    // A '%' outside a literal scales the value before rounding, so 0.256 with "0%" becomes 25.6
    // and then "26%". The sign itself is written by the layout loop as an ordinary character.
    if (percent) {
        scaledDouble = IsFloating(arg) ? arg.Floating() * 100.0
                                       : static_cast<double>(arg.GetKind() == FormatArg::Kind::Signed
                                                                 ? static_cast<double>(arg.Signed())
                                                                 : static_cast<double>(arg.Unsigned())) *
                                             100.0;
        d = FromDouble(scaledDouble, maxFrac);
    } else {
        d = ToDecimal(arg, maxFrac);
    }
    if (IsFloating(arg) && !std::isfinite(arg.Floating())) {
        return NonFinite(arg.Floating());
    }
    std::string integer = d.integer;
    // Zero arrives with an empty integer part, so "0" pads it to "0" while "#" leaves it blank.
    // Padding comes before grouping so that the added zeros are grouped too: 12 with "0,000" gives
    // "0,012".
    if (integer.size() < static_cast<size_t>(minInt)) {
        integer.insert(0, static_cast<size_t>(minInt) - integer.size(), '0');
    }
    std::string fraction = d.fraction;
    // Removes the zeros that only '#' placeholders asked for: 2.5 with "0.0#" has the fraction
    // "50", which shrinks to "5".
    while (fraction.size() > static_cast<size_t>(minFrac) && fraction.back() == '0') {
        fraction.pop_back();
    }
    if (grouping) {
        integer = Group(integer);
    }

    // Lay the digits into the pattern: all integer digits at the first integer
    // placeholder, fraction digits one per fraction placeholder, literals in place.
    std::string out;
    bool integerWritten = false;
    bool inFraction = false;
    size_t fractionIndex = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\'' || c == '"') {
            const size_t close = pattern.find(c, i + 1);
            const size_t end = close == std::string_view::npos ? pattern.size() : close;
            out.append(pattern.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '\\') {
            if (i + 1 < pattern.size()) {
                out += pattern[++i];
            }
        } else if (c == '.' && !inFraction) {
            inFraction = true;
            // A pattern such as ".00" has no integer placeholder, so the integer digits go in
            // front of the point: 12.5 gives "12.50".
            if (!integerWritten) {
                out += integer;
                integerWritten = true;
            }
            // With every decimal trimmed away the point goes too, so 3 with "0.##" gives "3".
            if (!fraction.empty()) {
                out += '.';
            }
        } else if (c == '0' || c == '#') {
            if (inFraction) {
                // Placeholders beyond the trimmed fraction write nothing.
                if (fractionIndex < fraction.size()) {
                    out += fraction[fractionIndex];
                }
                ++fractionIndex;
            } else if (!integerWritten) {
                out += integer;
                integerWritten = true;
            }
        } else if (c == ',' && !inFraction) {
            // grouping marker, already applied
        } else {
            out += c;
        }
    }
    // Returns before the sign is added, so -5 with the pattern "abc" gives plain "abc".
    if (!integerWritten && !inFraction && intPlaceholders == 0 && maxFrac == 0) {
        return out;  // no placeholders at all: the pattern is plain text
    }
    // The minus goes in front of the whole result, literals included: -5 with "$0" gives "-$5".
    return (d.negative && !d.IsZero()) ? "-" + out : out;
}

std::string FormatOne(const FormatArg& arg, std::string_view spec) {
    switch (arg.GetKind()) {
        case FormatArg::Kind::Text:
            return std::string(arg.Text());
        case FormatArg::Kind::Bool:
            // A bool is stored as 1 or 0 in the signed field. Like text, it ignores the format.
            return arg.Signed() ? "True" : "False";
        default:
            break;
    }
    if (spec.empty()) {
        return Standard(arg, 'G', -1);
    }
    const char letter = spec.front();
    // A standard format is one letter and at most two digits, which also keeps stoi within 0 to
    // 99. Everything else, such as "00" or "#,##0", is a custom pattern, while a lone unknown
    // letter makes Standard throw.
    const bool isStandard = std::isalpha(static_cast<unsigned char>(letter)) &&
                            std::all_of(spec.begin() + 1, spec.end(),
                                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) &&
                            spec.size() <= 3;
    if (isStandard) {
        const int precision = spec.size() > 1 ? std::stoi(std::string(spec.substr(1))) : -1;
        return Standard(arg, letter, precision);
    }
    return Custom(arg, spec);
}

// Reads decimal digits from `at` and leaves `at` on the first character after them. At least one
// digit is required, so "{}" throws.
size_t ParseNumber(std::string_view text, size_t& at) {
    const size_t start = at;
    size_t value = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        value = value * 10 + static_cast<size_t>(text[at] - '0');
        // Checked after each digit, so the value cannot overflow, an alignment fits in an int, and
        // padding stays bounded.
        if (value > 1'000'000) {
            throw FormatError("Format: number too large");
        }
        ++at;
    }
    if (at == start) {
        throw FormatError("Format: expected a number");
    }
    return value;
}

}  // namespace

std::string FormatList(std::string_view format, std::initializer_list<FormatArg> args) {
    // Copies the arguments for access by index. Text arguments are views, so their characters must
    // outlive this call.
    const std::vector<FormatArg> list(args);
    std::string out;
    out.reserve(format.size() + 16);
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            throw FormatError("Format: lone '}' in \"" + std::string(format) + "\"");
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        // A doubled brace is tested before an item is parsed, so "{{0}}" gives the text "{0}".
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        ++i;
        const size_t index = ParseNumber(format, i);
        int alignment = 0;
        if (i < format.size() && format[i] == ',') {
            ++i;
            const bool left = i < format.size() && format[i] == '-';
            if (left) {
                ++i;
            }
            // The sign carries the side: negative pads on the right, positive on the left.
            alignment = static_cast<int>(ParseNumber(format, i)) * (left ? -1 : 1);
        }
        std::string_view spec;
        if (i < format.size() && format[i] == ':') {
            // The format ends at the first '}', even one inside quotes, so a custom pattern cannot
            // contain that character.
            const size_t close = format.find('}', i + 1);
            if (close == std::string_view::npos) {
                throw FormatError("Format: unclosed '{' in \"" + std::string(format) + "\"");
            }
            spec = format.substr(i + 1, close - i - 1);
            i = close;
        }
        // Also catches a string that ends inside an item, such as "{0".
        if (i >= format.size() || format[i] != '}') {
            throw FormatError("Format: malformed item in \"" + std::string(format) + "\"");
        }
        ++i;
        if (index >= list.size()) {
            throw FormatError("Format: index " + std::to_string(index) + " has no argument in \"" +
                              std::string(format) + "\"");
        }
        std::string item = FormatOne(list[index], spec);
        const auto width = static_cast<size_t>(std::abs(alignment));
        // The width is a minimum, so longer items are never cut. 42 with alignment 5 gets three
        // spaces in front, and with -5 three behind.
        if (item.size() < width) {
            const std::string pad(width - item.size(), ' ');
            item = alignment > 0 ? pad + item : item + pad;
        }
        out += item;
    }
    return out;
}

}  // namespace Engine
