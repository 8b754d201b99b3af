#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

// Nesting allowed in JSON that comes from outside the program (envelopes, replies,
// settings, templates, device profiles). The parser and the trees it builds recurse, so a
// text nested a hundred thousand levels deep would overflow the stack; no record of ours
// nests more than a handful of levels.
constexpr int kMaxJsonDepth = 64;

// The byte offset of the first "[" or "{" that opens a level past `maxDepth`, or npos.
// Brackets inside strings do not count, nor (with `comments`, for text read with comments
// allowed) brackets and quotes inside // and /* */ comments. Exact for valid JSON; for
// invalid text it may stop early or late, which the parse that follows reports anyway.
std::size_t FindExcessJsonNesting(std::string_view text, int maxDepth = kMaxJsonDepth, bool comments = false);

namespace detail {
[[noreturn]] void ThrowJsonTooDeep(std::size_t byte, int maxDepth);
// A number too large for a double: nlohmann reports it as out_of_range (406) rather than a
// parse error; this throws the parse_error (101) at the number's place instead.
[[noreturn]] void ThrowJsonNumberOutOfRange(std::string_view text, bool ignoreComments,
                                            const nlohmann::json::out_of_range& error);
}  // namespace detail

// nlohmann's parse, after the nesting check: text nested too deep throws the same
// parse_error a malformed text does (id 101), before any tree is built; so does a number
// out of a double's range. Every fault of the text is a parse_error.
template <class J = nlohmann::json>
J ParseJson(std::string_view text, bool ignoreComments = false) {
    if (const std::size_t at = FindExcessJsonNesting(text, kMaxJsonDepth, ignoreComments);
        at != std::string_view::npos) {
        detail::ThrowJsonTooDeep(at, kMaxJsonDepth);
    }
    try {
        return J::parse(text.begin(), text.end(), nullptr, true, ignoreComments);
    } catch (const nlohmann::json::out_of_range& e) {
        detail::ThrowJsonNumberOutOfRange(text, ignoreComments, e);
    }
}

// The non-throwing form: a discarded value (is_discarded()) for malformed or too deep text.
template <class J = nlohmann::json>
J ParseJsonOrDiscard(std::string_view text) {
    if (FindExcessJsonNesting(text) != std::string_view::npos) {
        return J(J::value_t::discarded);
    }
    return J::parse(text.begin(), text.end(), nullptr, false);
}

}  // namespace Engine
