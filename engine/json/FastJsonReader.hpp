#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine::JsonDetail {

// A reader for the JSON our programs exchange: objects, arrays, strings (plain, with the
// short escapes), integers, true, false and null, nested at most `maxDepth` levels. It
// builds the same tree nlohmann's parser does (non-negative integers unsigned, a
// repeated key keeping its first place and its last value) in one pass without the
// library's per-character input calls. Anything else — a fraction or exponent, a \u
// escape, an integer past 64 bits, too deep a nesting, and every error — gives none, and
// the caller parses with the library, which then gives its own result or its own error.
std::optional<nlohmann::json> TryFastParse(std::string_view text, int maxDepth, const nlohmann::json*);
std::optional<nlohmann::ordered_json> TryFastParse(std::string_view text, int maxDepth,
                                                   const nlohmann::ordered_json*);

}  // namespace Engine::JsonDetail
