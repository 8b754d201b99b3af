#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Decodes UTF-8 into code points; malformed bytes become U+FFFD so that broken text
// still shows where it is broken.
std::vector<char32_t> DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace Engine
