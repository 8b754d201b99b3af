#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace QuizServer {

// Readers for fields of a decrypted request payload. A missing field or one of the wrong
// type is the caller's fault: they throw ApiError(400) naming the field.
std::int32_t RequireInt(const nlohmann::ordered_json& payload, std::string_view field);
std::string RequireString(const nlohmann::ordered_json& payload, std::string_view field);
// Absent -> fallback; present with the wrong type -> ApiError(400).
std::string OptionalString(const nlohmann::ordered_json& payload, std::string_view field,
                           std::string fallback = {});

}  // namespace QuizServer
