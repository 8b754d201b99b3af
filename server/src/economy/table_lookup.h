#pragma once

#include <algorithm>
#include <optional>
#include <span>

namespace QuizServer {

// The first row of a built-in table whose key member equals `key`, or none.
template <typename Row, typename Key>
std::optional<Row> FindRowBy(std::span<const Row> rows, Key Row::*member, Key key) {
    const auto it =
        std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.*member == key; });
    if (it == rows.end()) {
        return std::nullopt;
    }
    return *it;
}

}  // namespace QuizServer
