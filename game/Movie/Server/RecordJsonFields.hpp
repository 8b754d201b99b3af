#pragma once

// The field readers and writers behind MQ_RECORD_JSON_DEFINE. Only the records' .cpp
// files include this header.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Movie::Server::RecordJson {

using Json = nlohmann::ordered_json;

// A reply field whose value does not fit its record field. It is a JSON error, so the
// transport treats the reply like any other unreadable one instead of keeping half a record.
class FieldError : public nlohmann::json::exception {
public:
    FieldError(const char* key, const char* problem)
        : nlohmann::json::exception(kId, ("record field \"" + std::string(key) + "\" " + problem).c_str()) {}

private:
    static constexpr int kId = 599;  // outside nlohmann's own numbers
};

template <class T>
void ReadValue(const Json& value, const char* key, T& field);

inline void ReadValue(const Json& value, const char* key, int32_t& field) {
    if (!value.is_number_integer()) {
        throw FieldError(key, "is not an integer");
    }
    // Amounts are 32-bit; a value beyond that must not wrap into a wrong balance.
    const bool fits =
        value.is_number_unsigned()
            ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
            : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                  value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) {
        throw FieldError(key, "does not fit a 32-bit integer");
    }
    field = static_cast<int32_t>(value.get<int64_t>());
}

inline void ReadValue(const Json& value, const char* key, float& field) {
    if (!value.is_number()) {
        throw FieldError(key, "is not a number");
    }
    // Converting a double beyond float's range is undefined, not infinity.
    const double number = value.get<double>();
    if (!(number >= -std::numeric_limits<float>::max() && number <= std::numeric_limits<float>::max())) {
        throw FieldError(key, "does not fit a 32-bit number");
    }
    field = static_cast<float>(number);
}

inline void ReadValue(const Json& value, const char* key, std::string& field) {
    if (!value.is_string()) {
        throw FieldError(key, "is not a text");
    }
    field = value.get<std::string>();
}

template <class T>
void ReadValue(const Json& value, const char* key, std::vector<T>& field) {
    if (!value.is_array()) {
        throw FieldError(key, "is not a list");
    }
    std::vector<T> items(value.size());
    for (size_t i = 0; i < items.size(); ++i) {
        ReadValue(value[i], key, items[i]);
    }
    field = std::move(items);
}

// A field that may be missing: null or absent is empty (see ReadField), else its value.
template <class T>
void ReadValue(const Json& value, const char* key, std::optional<T>& field) {
    T item{};
    ReadValue(value, key, item);
    field = std::move(item);
}

// A nested record: its own from_json (found by argument-dependent lookup).
template <class T>
void ReadValue(const Json& value, const char* /*key*/, T& field) {
    from_json(value, field);
}

// A field absent from the text (or null) keeps the value the record starts with.
template <class T>
void ReadField(const Json& json, const char* key, T& field) {
    const auto it = json.find(key);
    if (it != json.end() && !it->is_null()) {
        ReadValue(*it, key, field);
    }
}

// A record is read from a JSON object only.
inline void RequireObject(const Json& json, const char* type) {
    if (!json.is_object()) {
        throw FieldError(type, "is not a JSON object");
    }
}

}  // namespace Movie::Server::RecordJson

#define MQ_RECORD_JSON_WRITE(field) json[#field] = record.field;
#define MQ_RECORD_JSON_READ(field) ::Movie::Server::RecordJson::ReadField(json, #field, record.field);

// Defines the functions MQ_RECORD_JSON_DECLARE declared, from the record's fields in
// declaration order (which is also the JSON order when writing).
#define MQ_RECORD_JSON_DEFINE(Type, ...)                                             \
    void to_json(nlohmann::ordered_json& json, const Type& record) {                 \
        json = nlohmann::ordered_json::object();                                     \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(MQ_RECORD_JSON_WRITE, __VA_ARGS__)) \
    }                                                                                \
    void from_json(const nlohmann::ordered_json& json, Type& record) {               \
        ::Movie::Server::RecordJson::RequireObject(json, #Type);                     \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(MQ_RECORD_JSON_READ, __VA_ARGS__))  \
    }

// A record without fields: written as {}, read from any object.
#define MQ_RECORD_JSON_DEFINE_EMPTY(Type)                        \
    void to_json(nlohmann::ordered_json& json, const Type&) {    \
        json = nlohmann::ordered_json::object();                 \
    }                                                            \
    void from_json(const nlohmann::ordered_json& json, Type&) {  \
        ::Movie::Server::RecordJson::RequireObject(json, #Type); \
    }
