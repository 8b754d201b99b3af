/*
 * Writes a float with a fixed number of decimals by working on its decimal digits. The value is
 * first rounded to seven significant digits, and that digit string is then rounded again at the
 * requested decimal, with halves going away from zero.
 */
#include "game/OrlinFramework/DecimalFormat.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace OrlinFramework {
namespace {

constexpr int kSignificantDigits = 7;

// Adds one to a string of decimal digits, growing it on carry ("99" -> "100").
void Increment(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

std::string FormatFixed(float value, int decimals) {
    if (decimals < 0) {
        throw std::invalid_argument("FormatFixed needs a non-negative number of decimals");
    }
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    char buffer[32];
    // The sign is dropped here and put back at the end, once it is known whether any nonzero digit
    // is left.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, kSignificantDigits - 1);
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));  // "d.dddddde+XX"
    const size_t e = text.find('e');
    std::string significant(1, text[0]);
    significant.append(text.substr(2, e - 2));
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());

    // Digits of the scaled value kept before rounding: those left of the point plus the decimals.
    const int keep = exponent + 1 + decimals;
    std::string scaled;  // round(|value| * 10^decimals) as decimal digits
    // For 0.125 with 2 decimals, keep is 2: "12" is kept, the next digit 5 rounds it to "13", and
    // padding and the point make "0.13". A negative keep means the value is below a tenth of the
    // last decimal, so it becomes zero.
    if (keep < 0) {
        scaled = "0";
    } else {
        scaled = significant.substr(0, std::min<size_t>(static_cast<size_t>(keep), significant.size()));
        // Places beyond the seven digits become zeros, so 123456789 with no decimals gives
        // "123456800".
        scaled.append(static_cast<size_t>(keep) - scaled.size(), '0');
        const bool roundUp = static_cast<size_t>(keep) < significant.size() && significant[keep] >= '5';
        if (scaled.empty()) {
            scaled.push_back('0');
        }
        if (roundUp) {
            Increment(scaled);
        }
    }
    // Guarantees at least one digit before the point.
    if (scaled.size() < static_cast<size_t>(decimals) + 1) {
        scaled.insert(0, static_cast<size_t>(decimals) + 1 - scaled.size(), '0');
    }
    // Keeps -0.001 with 2 decimals from printing as "-0.00".
    const bool isZero = scaled.find_first_not_of('0') == std::string::npos;
    std::string out = (value < 0 && !isZero) ? "-" : "";
    out.append(scaled, 0, scaled.size() - static_cast<size_t>(decimals));
    if (decimals > 0) {
        out.push_back('.');
        out.append(scaled, scaled.size() - static_cast<size_t>(decimals), std::string::npos);
    }
    return out;
}

}  // namespace OrlinFramework
