#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <type_traits>

// Records read and written by field name. MQ_JSON_RECORD(Type, a, b, c) lists a record's
// fields once; writing emits them in that order (use nlohmann::ordered_json to keep it),
// reading takes each field that is present and leaves absent ones at the value a
// default-constructed record has. A field present with the wrong type is an error
// (nlohmann::json::type_error), so a half-read record never passes for a whole one.
// Works with nlohmann::json and nlohmann::ordered_json alike.
#define MQ_JSON_RECORD(Type, ...)                                                                      \
    template <class MqJson, std::enable_if_t<nlohmann::detail::is_basic_json<MqJson>::value, int> = 0> \
    void to_json(MqJson& nlohmann_json_j, const Type& nlohmann_json_t) {                               \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                       \
    }                                                                                                  \
    template <class MqJson, std::enable_if_t<nlohmann::detail::is_basic_json<MqJson>::value, int> = 0> \
    void from_json(const MqJson& nlohmann_json_j, Type& nlohmann_json_t) {                             \
        const Type nlohmann_json_default_obj{};                                                        \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__))        \
    }

// An optional field is null (or absent) when empty.
namespace nlohmann {
template <class T>
struct adl_serializer<std::optional<T>> {
    template <class J>
    static void to_json(J& j, const std::optional<T>& value) {
        if (value) {
            j = *value;
        } else {
            j = nullptr;
        }
    }
    template <class J>
    static void from_json(const J& j, std::optional<T>& value) {
        if (j.is_null()) {
            value.reset();
        } else {
            value = j.template get<T>();
        }
    }
};
}  // namespace nlohmann
