#pragma once

#include <cstddef>
#include <string>

namespace Engine {

// Rich-text aware typing: tags (<b>, <i>, <color=...>, <size=...> and their closings)
// are not characters; a visible character is one UTF-8 code point. Anything else
// that starts with '<' is plain text.

size_t CountVisibleCharacters(const std::string& richText);
// The first `visible` characters with every tag met on the way, and the tags still
// open closed at the end; the whole text unchanged once `visible` reaches its length.
std::string TypedPrefix(const std::string& richText, size_t visible);

}  // namespace Engine
