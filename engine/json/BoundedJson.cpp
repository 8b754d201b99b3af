#include "engine/json/BoundedJson.hpp"

#include <algorithm>

namespace Engine {

namespace {

// Finds where the parser gave up: the place of its first error.
struct ErrorPlace {
    std::size_t byte = 0;
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(nlohmann::json::number_integer_t) { return true; }
    bool number_unsigned(nlohmann::json::number_unsigned_t) { return true; }
    bool number_float(nlohmann::json::number_float_t, const std::string&) { return true; }
    bool string(std::string&) { return true; }
    bool binary(nlohmann::json::binary_t&) { return true; }
    bool start_object(std::size_t) { return true; }
    bool key(std::string&) { return true; }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception&) {
        byte = position;
        return false;
    }
};

}  // namespace

std::size_t FindExcessJsonNesting(std::string_view text, int maxDepth, bool comments) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (comments && !inString && c == '/' && i + 1 < text.size()) {
            // A comment may hold quotes and brackets that are no JSON.
            if (text[i + 1] == '/') {
                i = std::min(text.find('\n', i + 2), text.size());
                continue;
            }
            if (text[i + 1] == '*') {
                const std::size_t end = text.find("*/", i + 2);
                i = end == std::string_view::npos ? text.size() : end + 1;
                continue;
            }
        }
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > maxDepth) {
                    return i;
                }
                break;
            case ']':
            case '}':
                --depth;
                break;
            default:
                break;
        }
    }
    return std::string_view::npos;
}

namespace detail {

void ThrowJsonTooDeep(std::size_t byte, int maxDepth) {
    throw nlohmann::json::parse_error::create(
        101, byte + 1, "JSON nested deeper than " + std::to_string(maxDepth) + " levels", nullptr);
}

void ThrowJsonNumberOutOfRange(std::string_view text, bool ignoreComments,
                               const nlohmann::json::out_of_range& error) {
    ErrorPlace place;
    nlohmann::json::sax_parse(text.begin(), text.end(), &place, nlohmann::json::input_format_t::json, true,
                              ignoreComments);
    // The message names the number; the caller decides whether the text may be quoted.
    throw nlohmann::json::parse_error::create(101, place.byte, error.what(), nullptr);
}

}  // namespace detail

}  // namespace Engine
