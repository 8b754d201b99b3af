#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Engine {

// The text nlohmann's dump(indent) writes, byte for byte, written in one pass into one
// string without the library's per-character output calls. Numbers with a fraction,
// binary values and strings that are not valid UTF-8 are handed to the library, so its
// formatting and its errors (type_error 316) stay exactly as they are.
std::string DumpJson(const nlohmann::json& value, int indent = -1);
std::string DumpJson(const nlohmann::ordered_json& value, int indent = -1);

}  // namespace Engine
