/*
 * Builds and reads the JSON records of the channel and converts its plain-text answers. A record
 * is an object with a method name and parameters under numbered keys; Make writes them through
 * Append, and StringAt and IntAt read them back by index. Readers and parsers throw
 * std::invalid_argument for input of the wrong form instead of guessing a value, which leaves the
 * choice of a default to the caller.
 */
#include "game/Ostra/MethodRecord.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace Ostra {
namespace {

// Numbering starts at 0, so the third parameter is "method_params2".
std::string ParamKey(size_t index) {
    return "method_params" + std::to_string(index);
}

// The result refers into `record` and is valid only as long as that lives. A negative index
// becomes a huge number in the key, which is then not found and throws like any missing parameter.
const Json& ParamAt(const Json& record, int index) {
    const std::string key = ParamKey(static_cast<size_t>(index));
    if (!record.is_object() || !record.contains(key)) {
        throw std::invalid_argument("the report has no " + key);
    }
    return record.at(key);
}

std::string_view TrimBlanks(std::string_view text) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Only `a` is folded to lower case, so `b` must already be lower case. Just A to Z are folded,
// whatever the locale.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) {
            return false;
        }
    }
    return true;
}

// The shortest digits that read back as the same number, written in fixed notation for
// decimal exponents from -5 to 14 and as "d.dddE+XX" beyond, as the native side writes
// numbers ("1767000000", "0.1", "1E+20").
template <class T>
std::string ShortestText(T value) {
    char buffer[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same value:
    // 1767000000 becomes "1.767e+09", and the part after the 'e' gives the exponent 9.
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (ec != std::errc()) {
        throw std::invalid_argument("number cannot be written");
    }
    const std::string_view scientific(buffer, static_cast<size_t>(end - buffer));
    const size_t e = scientific.find('e');
    if (e == std::string_view::npos) {
        return std::string(scientific);  // inf, nan
    }
    const int exponent = std::stoi(std::string(scientific.substr(e + 1)));
    // 1e14 stays in fixed notation as "100000000000000", while 1e15 becomes "1E+15". Exponents get
    // at least two digits, so 1.5e-7 becomes "1.5E-07".
    if (exponent < -5 || exponent >= 15) {
        std::string out(scientific.substr(0, e));
        const int magnitude = exponent < 0 ? -exponent : exponent;
        out += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10) {
            out += '0';
        }
        out += std::to_string(magnitude);
        return out;
    }
    // This overwrites the buffer that `scientific` views, so that view must not be read from here
    // on.
    const auto [fixedEnd, fixedEc] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (fixedEc != std::errc()) {
        throw std::invalid_argument("number cannot be written");
    }
    return std::string(buffer, fixedEnd);
}

}  // namespace

Json MethodRecord::Make(std::string_view methodName, std::initializer_list<Json> params) {
    Json record = Json::object();
    // The name goes in first; the JSON type keeps insertion order, so the parameters follow it in
    // the order given.
    record["method_name"] = std::string(methodName);
    for (const Json& param : params) {
        Append(record, param);
    }
    return record;
}

void MethodRecord::Append(Json& record, Json param) {
    // The next number comes from the size: a name and two parameters make 3 entries, so the new
    // one is method_params2. Any other key in the record would shift the numbering and leave a
    // gap.
    const size_t index = record.size() - (record.contains("method_name") ? 1 : 0);
    record[ParamKey(index)] = std::move(param);
}

std::string MethodRecord::Name(const Json& record) {
    if (!record.is_object() || !record.contains("method_name") || !record.at("method_name").is_string()) {
        throw std::invalid_argument("the report has no method_name");
    }
    return record.at("method_name").get<std::string>();
}

std::string MethodRecord::StringAt(const Json& record, int index) {
    const Json& value = ParamAt(record, index);
    if (!value.is_string()) {
        throw std::invalid_argument(ParamKey(static_cast<size_t>(index)) + " of the report is not a string");
    }
    return value.get<std::string>();
}

int32_t MethodRecord::IntAt(const Json& record, int index) {
    return NumberToInt(ParamAt(record, index), ParamKey(static_cast<size_t>(index)) + " of the report");
}

int32_t MethodRecord::NumberToInt(const Json& value, std::string_view what) {
    const auto refuse = [what] { return std::invalid_argument(std::string(what) + " is not an int"); };
    // Must come before the signed test, because is_number_integer is also true for unsigned
    // values. Read as int64_t, 18446744073709551615 would turn into -1 and pass the range check.
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            throw refuse();
        }
        return static_cast<int32_t>(value.get<uint64_t>());
    }
    if (value.is_number_integer()) {
        const int64_t n = value.get<int64_t>();
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) {
            throw refuse();
        }
        return static_cast<int32_t>(n);
    }
    if (value.is_number_float()) {
        // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
        const double rounded = std::nearbyint(value.get<double>());  // to nearest, ties to even
        // Written as a negated range so that NaN, which fails every comparison, is refused too.
        // The check follows the rounding: 2147483647.4 is accepted, 2147483647.5 rounds up out of
        // range.
        if (!(rounded >= std::numeric_limits<int32_t>::min() &&
              rounded <= std::numeric_limits<int32_t>::max())) {
            throw refuse();
        }
        return static_cast<int32_t>(rounded);
    }
    // Strings, booleans and null end here; the text "5" is not taken as a number.
    throw refuse();
}

bool ChannelText::ParseBoolean(std::string_view text) {
    const std::string_view trimmed = TrimBlanks(text);
    if (EqualsIgnoringCase(trimmed, "true")) {
        return true;
    }
    if (EqualsIgnoringCase(trimmed, "false")) {
        return false;
    }
    // Throwing keeps an unreadable answer apart from a real "false", so that SendForBoolean can
    // log it.
    throw std::invalid_argument("the answer is not a boolean");
}

int32_t ChannelText::ParseInt(std::string_view text) {
    std::string_view trimmed = TrimBlanks(text);
    // from_chars accepts no leading plus, so it is removed here. A minus after it is refused, as
    // "+-5" would otherwise read as -5.
    if (!trimmed.empty() && trimmed.front() == '+') {
        trimmed.remove_prefix(1);
        if (!trimmed.empty() && trimmed.front() == '-') {
            throw std::invalid_argument("the answer is not an int");
        }
    }
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    // Comparing `end` refuses trailing text such as "12px"; `ec` reports text without digits and
    // overflow such as "2147483648".
    if (trimmed.empty() || ec != std::errc() || end != trimmed.data() + trimmed.size()) {
        throw std::invalid_argument("the answer is not an int");
    }
    return value;
}

std::string ChannelText::Decimal(double value) {
    return ShortestText(value);
}

// Kept apart from the double version because widening changes the shortest digits: 0.1f gives
// "0.1" here but "0.10000000149011612" as a double.
std::string ChannelText::Decimal(float value) {
    return ShortestText(value);
}

}  // namespace Ostra
