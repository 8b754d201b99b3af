/*
 * Turns fen into yuan text with integer arithmetic only, so no rounding occurs.
 */
#include "server/src/economy/money.h"

#include <stdexcept>

namespace QuizServer {

std::string YuanWithTwoDecimals(int64_t fen) {
    if (fen < 0) {
        throw std::invalid_argument("a cash amount is never negative");
    }
    // The remainder needs a padding zero below 10: 105 gives 1 and 5, written "1.05".
    const auto cents = fen % 100;
    return std::to_string(fen / 100) + (cents < 10 ? ".0" : ".") + std::to_string(cents);
}

std::string YuanShort(int64_t fen) {
    auto text = YuanWithTwoDecimals(fen);
    // The point stops this loop, so zeros of the whole part survive: "300.00" becomes "300." and
    // then "300".
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

}  // namespace QuizServer
