#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Ostra {

using Json = nlohmann::ordered_json;

// The method record of the channel, both directions:
//   {"method_name": "<name>", "method_params0": <arg 0>, "method_params1": <arg 1>, ...}
class MethodRecord {
public:
    static Json Make(std::string_view methodName, std::initializer_list<Json> params = {});
    // Appends the next argument (method_params<count of arguments so far>).
    static void Append(Json& record, Json param);

    // Readers of an incoming record. A missing argument or one of another type throws
    // std::invalid_argument naming it; numbers are converted to int (fractions rounded
    // to the nearest, ties to even; out-of-range values refused).
    static std::string Name(const Json& record);
    static std::string StringAt(const Json& record, int index);
    static int32_t IntAt(const Json& record, int index);
    // A JSON number as int, by the same rule; `what` names it in the error.
    static int32_t NumberToInt(const Json& value, std::string_view what);
};

// How the native side's answers and our numbers are written as text on the channel.
class ChannelText {
public:
    // "true"/"false" in any letter case, surrounding blanks allowed; anything else throws
    // std::invalid_argument.
    static bool ParseBoolean(std::string_view text);
    // A decimal int with an optional sign, surrounding blanks allowed; anything else
    // (overflow included) throws std::invalid_argument.
    static int32_t ParseInt(std::string_view text);
    // The shortest text that reads back as the same number: fixed notation for decimal
    // exponents -5..14 ("1767000000", "0.1"), else "1E+20" / "1E-07".
    static std::string Decimal(double value);
    static std::string Decimal(float value);
};

}  // namespace Ostra
