/*
 * Reads typed fields from a request's JSON and turns bad input into an ApiError that names the
 * field. The readers share one lookup that reports absence as a null pointer, so each decides for
 * itself whether absence is an error.
 */
#include "server/src/core/payload_fields.h"

#include <limits>

#include "server/src/core/api_error.h"

namespace QuizServer {

namespace {

// A payload that is not an object counts as having no fields. The returned pointer refers into the
// payload and is valid only as long as that is unchanged.
const nlohmann::ordered_json* Find(const nlohmann::ordered_json& payload, std::string_view field) {
    if (!payload.is_object()) {
        return nullptr;
    }
    const auto it = payload.find(field);
    return it == payload.end() ? nullptr : &*it;
}

}  // namespace

std::int32_t RequireInt(const nlohmann::ordered_json& payload, std::string_view field) {
    const auto* value = Find(payload, field);
    if (value == nullptr) {
        throw ApiError(kCodeForbidden, "missing field " + std::string(field));
    }
    if (!value->is_number_integer()) {
        throw ApiError(kCodeForbidden, "field " + std::string(field) + " must be an integer");
    }
    // Unsigned values are compared as unsigned, because 18446744073709551615 read as a signed
    // 64-bit number would become -1 and pass. 3000000000 fails the first branch and -3000000000
    // the second.
    const bool inRange = value->is_number_unsigned()
                             ? value->get<std::uint64_t>() <=
                                   static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                             : value->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                   value->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!inRange) {
        throw ApiError(kCodeForbidden, "field " + std::string(field) + " is out of range");
    }
    const auto wide = value->get<std::int64_t>();
    return static_cast<std::int32_t>(wide);
}

std::string RequireString(const nlohmann::ordered_json& payload, std::string_view field) {
    const auto* value = Find(payload, field);
    if (value == nullptr) {
        throw ApiError(kCodeForbidden, "missing field " + std::string(field));
    }
    if (!value->is_string()) {
        throw ApiError(kCodeForbidden, "field " + std::string(field) + " must be a string");
    }
    return value->get<std::string>();
}

std::string OptionalString(const nlohmann::ordered_json& payload, std::string_view field,
                           std::string fallback) {
    const auto* value = Find(payload, field);
    // An explicit null counts as absent here, whereas RequireString refuses it as a wrong type.
    if (value == nullptr || value->is_null()) {
        return fallback;
    }
    if (!value->is_string()) {
        throw ApiError(kCodeForbidden, "field " + std::string(field) + " must be a string");
    }
    return value->get<std::string>();
}

}  // namespace QuizServer
