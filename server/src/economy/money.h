#pragma once

#include <cstdint>
#include <string>

namespace QuizServer {

// Cash is counted in fen everywhere; these write it in yuan for the texts of the records.

// Two decimals: 30 -> "0.30", 12345 -> "123.45".
std::string YuanWithTwoDecimals(int64_t fen);

// Without trailing zeros: 30 -> "0.3", 100 -> "1", 30000 -> "300", 1234 -> "12.34".
std::string YuanShort(int64_t fen);

}  // namespace QuizServer
