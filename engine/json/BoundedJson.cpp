#include "engine/json/BoundedJson.hpp"

namespace Engine {

std::size_t FindExcessJsonNesting(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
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

}  // namespace detail

}  // namespace Engine
