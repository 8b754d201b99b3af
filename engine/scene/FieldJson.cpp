/*
 * Converts component field values to and from JSON and throws a FieldError that quotes the
 * offending value when the shape is wrong. The FieldTraits specialisations handle plain values,
 * vectors and colours; the FieldJson functions handle lists, object paths, assets and enums. Paths
 * and addresses are looked up through the FieldReader or FieldWriter passed in, while enum and
 * type names come from ComponentRegistry. Each Read checks its input before it assigns, so a field
 * keeps its old value when the read throws.
 */
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/scene/ComponentRegistry.hpp"

namespace Engine {

namespace {
// Text over 60 bytes is cut to 57 plus the dots, so a large object or list cannot flood an error
// message: 200 bytes come out as 60.
std::string Shown(const Json& value) {
    std::string text = value.dump();
    if (text.size() > 60) {
        text = text.substr(0, 57) + "...";
    }
    return text;
}

// Declared noreturn because ReadInteger ends in this call without a return, and the other readers
// rely on it to stop before they convert the value.
[[noreturn]] void Expected(const char* what, const Json& value) {
    throw FieldError(std::string("expected ") + what + ", got " + Shown(value));
}

// Whole numbers pass too, so 1 in a file is as good as 1.0; a number in quotes is refused.
float ReadFloat(const Json& value) {
    if (!value.is_number()) {
        Expected("a number", value);
    }
    return value.get<float>();
}

// `what` names the whole expected list and is used for a wrong type or length. A bad element is
// reported by ReadFloat instead, which quotes just that element.
std::vector<float> ReadFloats(const Json& value, size_t count, const char* what) {
    if (!value.is_array() || value.size() != count) {
        Expected(what, value);
    }
    std::vector<float> out;
    for (const auto& v : value) {
        out.push_back(ReadFloat(v));
    }
    return out;
}

// -1 marks a character that is no hex digit; the colour reader tests for it before it accepts the
// channels.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Takes 3 and 3.0 alike, but refuses 3.5 and, with the int32 limits, 3000000000, rather than
// rounding or clamping.
int64_t ReadInteger(const Json& value, int64_t min, int64_t max) {
    if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        if (v >= min && v <= max) {
            return v;
        }
    } else if (value.is_number_float()) {
        const double d = value.get<double>();
        if (std::floor(d) == d && d >= static_cast<double>(min) && d <= static_cast<double>(max)) {
            return static_cast<int64_t>(d);
        }
    }
    Expected("a whole number in range", value);
}
}  // namespace

void FieldTraits<bool>::Read(const Json& in, bool& value, FieldReader&) {
    if (!in.is_boolean()) {
        Expected("true or false", in);
    }
    value = in.get<bool>();
}
void FieldTraits<bool>::Write(const bool& value, Json& out, FieldWriter&) {
    out = value;
}

void FieldTraits<int32_t>::Read(const Json& in, int32_t& value, FieldReader&) {
    // The limits passed in make the narrowing cast lossless.
    value = static_cast<int32_t>(
        ReadInteger(in, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
void FieldTraits<int32_t>::Write(const int32_t& value, Json& out, FieldWriter&) {
    out = value;
}

void FieldTraits<int64_t>::Read(const Json& in, int64_t& value, FieldReader&) {
    value = ReadInteger(in, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}
void FieldTraits<int64_t>::Write(const int64_t& value, Json& out, FieldWriter&) {
    out = value;
}

void FieldTraits<float>::Read(const Json& in, float& value, FieldReader&) {
    value = ReadFloat(in);
}
void FieldTraits<float>::Write(const float& value, Json& out, FieldWriter&) {
    out = value;
}

void FieldTraits<double>::Read(const Json& in, double& value, FieldReader&) {
    if (!in.is_number()) {
        Expected("a number", in);
    }
    value = in.get<double>();
}
void FieldTraits<double>::Write(const double& value, Json& out, FieldWriter&) {
    out = value;
}

void FieldTraits<std::string>::Read(const Json& in, std::string& value, FieldReader&) {
    if (!in.is_string()) {
        Expected("a string", in);
    }
    value = in.get<std::string>();
}
void FieldTraits<std::string>::Write(const std::string& value, Json& out, FieldWriter&) {
    out = value;
}

void FieldTraits<Vector2>::Read(const Json& in, Vector2& value, FieldReader&) {
    const auto v = ReadFloats(in, 2, "[x, y]");
    value = {v[0], v[1]};
}
void FieldTraits<Vector2>::Write(const Vector2& value, Json& out, FieldWriter&) {
    out = Json::array({value.x, value.y});
}

void FieldTraits<Vector3>::Read(const Json& in, Vector3& value, FieldReader&) {
    // [x, y] is accepted for positions in the plane; z is then 0.
    if (in.is_array() && in.size() == 2) {
        const auto v = ReadFloats(in, 2, "[x, y, z]");
        value = {v[0], v[1], 0.0f};
        return;
    }
    const auto v = ReadFloats(in, 3, "[x, y, z]");
    value = {v[0], v[1], v[2]};
}
void FieldTraits<Vector3>::Write(const Vector3& value, Json& out, FieldWriter&) {
    out = Json::array({value.x, value.y, value.z});
}

void FieldTraits<Color>::Read(const Json& in, Color& value, FieldReader&) {
    if (in.is_string()) {
        const std::string text = in.get<std::string>();
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
            // Alpha starts at 255, so the short form is opaque. "#FF8000" has 7 characters, giving
            // (7 - 1) / 2 = 3 passes that fill 255, 128 and 0 and leave alpha alone.
            int channels[4] = {0, 0, 0, 255};
            bool ok = true;
            for (size_t i = 0; i < (text.size() - 1) / 2; ++i) {
                const int hi = HexDigit(text[1 + 2 * i]);
                const int lo = HexDigit(text[2 + 2 * i]);
                ok = ok && hi >= 0 && lo >= 0;
                channels[i] = hi * 16 + lo;
            }
            if (ok) {
                value = {static_cast<float>(channels[0]) / 255.0f, static_cast<float>(channels[1]) / 255.0f,
                         static_cast<float>(channels[2]) / 255.0f, static_cast<float>(channels[3]) / 255.0f};
                return;
            }
        }
        Expected("a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]", in);
    }
    // Three numbers mean an opaque colour. List channels are taken as they are, with no clamping
    // to 0..1.
    if (in.is_array() && in.size() == 3) {
        const auto v = ReadFloats(in, 3, "[r, g, b, a]");
        value = {v[0], v[1], v[2], 1.0f};
        return;
    }
    const auto v = ReadFloats(in, 4, "a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
    value = {v[0], v[1], v[2], v[3]};
}
void FieldTraits<Color>::Write(const Color& value, Json& out, FieldWriter&) {
    auto byte = [](float f) {
        return static_cast<unsigned>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
    };
    // Hex when it is exact, so that files stay readable and round trips stay exact.
    const float channels[4] = {value.r, value.g, value.b, value.a};
    bool exact = true;
    for (float c : channels) {
        // Repeats the division that Read does, so equality here means Read gives back the same
        // float. 1.0 becomes 255 and passes; 0.5 becomes 128, which reads as about 0.502, and 2.0
        // is clamped to 255, so both of those fall back to the list.
        exact = exact && static_cast<float>(byte(c)) / 255.0f == c;
    }
    if (!exact) {
        out = Json::array({value.r, value.g, value.b, value.a});
        return;
    }
    // One '#', eight digits and the terminating zero fill the 10 bytes exactly.
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(value.r), byte(value.g), byte(value.b),
                  byte(value.a));
    out = text;
}

namespace FieldJson {

// The type check matters because size() on a non-list does not fail: it is 0 for null and 1 for a
// number or string.
size_t ArraySize(const Json& value) {
    if (!value.is_array()) {
        Expected("a list", value);
    }
    return value.size();
}

const Json& ArrayAt(const Json& value, size_t index) {
    return value.at(index);
}

void MakeArray(Json& value) {
    value = Json::array();
}

// The reference is good only until the next Append to the same list, which may move the elements,
// so fill the slot first.
Json& Append(Json& array) {
    array.push_back(nullptr);
    return array.back();
}

bool IsNull(const Json& value) {
    return value.is_null();
}

void SetNull(Json& value) {
    value = nullptr;
}

SceneObject* ReadObjectPath(const Json& value, FieldReader& reader) {
    // Null is a valid empty reference and does not reach the reader.
    if (value.is_null()) {
        return nullptr;
    }
    if (!value.is_string()) {
        Expected("a path within the file or null", value);
    }
    return reader.ResolveObject(value.get<std::string>());
}

void WriteObjectPath(const SceneObject* object, Json& value, FieldWriter& writer) {
    if (!object) {
        value = nullptr;
        return;
    }
    value = writer.PathOf(object);
}

std::shared_ptr<void> ReadAsset(const Json& value, std::type_index type, FieldReader& reader) {
    if (value.is_null()) {
        return nullptr;
    }
    if (!value.is_string()) {
        Expected("an asset address or null", value);
    }
    return reader.ResolveAsset(value.get<std::string>(), type);
}

void WriteAsset(const void* asset, Json& value, FieldWriter& writer) {
    if (!asset) {
        value = nullptr;
        return;
    }
    const std::string address = writer.AddressOf(asset);
    // Writing null instead would lose the reference without notice, since ReadAsset takes null as
    // no asset.
    if (address.empty()) {
        throw FieldError("the asset was not loaded from an address, so it cannot be written");
    }
    value = address;
}

// Accepts a registered name or a plain number. Numbers are not compared with the registered names,
// so a value that WriteEnum had no name for can be read back.
int64_t ReadEnum(const Json& value, std::type_index type) {
    const auto* names = ComponentRegistry::Instance().FindEnum(type);
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (names) {
            for (const auto& [name, v] : *names) {
                if (name == text) {
                    return v;
                }
            }
        }
        std::string known;
        if (names) {
            for (const auto& entry : *names) {
                known += (known.empty() ? "" : ", ") + entry.first;
            }
        }
        throw FieldError("unknown value " + Shown(value) + " of " +
                         ComponentRegistry::Instance().DescribeType(type) +
                         (known.empty() ? std::string(" (no names registered)") : " (one of " + known + ")"));
    }
    return ReadInteger(value, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

void WriteEnum(int64_t value, std::type_index type, Json& out) {
    if (const auto* names = ComponentRegistry::Instance().FindEnum(type)) {
        // When several names share a value, the first one met in this loop is written.
        for (const auto& [name, v] : *names) {
            if (v == value) {
                out = name;
                return;
            }
        }
    }
    out = value;
}

void ThrowMissingComponent(const SceneObject* object, const std::type_info& type) {
    throw FieldError("object '" + object->name() + "' has no " +
                     ComponentRegistry::Instance().DescribeType(type) + " component");
}

}  // namespace FieldJson
}  // namespace Engine
