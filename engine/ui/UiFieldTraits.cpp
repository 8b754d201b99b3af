/*
 * Reads and writes UI value types as JSON. Rect and RectOffset accept an object or a short array,
 * a colour block only an object, and a curve a list of keys; the writers produce one fixed form
 * each. Numbers are read through NumberAt, which falls back to a given value when one is missing,
 * so a partial object changes only what it names. Input of the wrong form raises FieldError with
 * the offending JSON in the message.
 */
#include "engine/ui/UiFieldTraits.hpp"

#include <nlohmann/json.hpp>
#include <vector>

namespace Engine {

namespace {

// Looks a number up by key in an object or by index in an array. Only absence gives the fallback:
// a key that is present with null or a string throws.
float NumberAt(const Json& in, const char* key, size_t index, float fallback) {
    const Json* v = nullptr;
    if (in.is_object() && in.contains(key)) {
        v = &in.at(key);
    } else if (in.is_array() && index < in.size()) {
        v = &in.at(index);
    }
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_number()) {
        throw FieldError(std::string("'") + key + "' must be a number, got " + v->dump());
    }
    return v->get<float>();
}

// An array must have exactly n entries, while an object passes with any keys, even none; missing
// ones are left to NumberAt.
void RequireShape(const Json& in, size_t n, const char* form) {
    if (!(in.is_object() || (in.is_array() && in.size() == n))) {
        throw FieldError(std::string("expected ") + form + ", got " + in.dump());
    }
}

}  // namespace

void FieldTraits<RectOffset>::Read(const Json& in, RectOffset& value, FieldReader&) {
    RequireShape(in, 4, "{\"left\", \"right\", \"top\", \"bottom\"} or [left, right, top, bottom]");
    // The current value is the fallback, so {"left": 5} leaves the other three sides as they were.
    // The cast drops fractions toward zero: 2.9 becomes 2.
    value.left = static_cast<int>(NumberAt(in, "left", 0, static_cast<float>(value.left)));
    value.right = static_cast<int>(NumberAt(in, "right", 1, static_cast<float>(value.right)));
    value.top = static_cast<int>(NumberAt(in, "top", 2, static_cast<float>(value.top)));
    value.bottom = static_cast<int>(NumberAt(in, "bottom", 3, static_cast<float>(value.bottom)));
}

void FieldTraits<RectOffset>::Write(const RectOffset& value, Json& out, FieldWriter&) {
    out = Json::object(
        {{"left", value.left}, {"right", value.right}, {"top", value.top}, {"bottom", value.bottom}});
}

void FieldTraits<Rect>::Read(const Json& in, Rect& value, FieldReader&) {
    RequireShape(in, 4, "{\"x\", \"y\", \"width\", \"height\"} or [x, y, width, height]");
    value.x = NumberAt(in, "x", 0, value.x);
    value.y = NumberAt(in, "y", 1, value.y);
    value.width = NumberAt(in, "width", 2, value.width);
    value.height = NumberAt(in, "height", 3, value.height);
}

void FieldTraits<Rect>::Write(const Rect& value, Json& out, FieldWriter&) {
    out = Json::object({{"x", value.x}, {"y", value.y}, {"width", value.width}, {"height", value.height}});
}

void FieldTraits<ColorBlock>::Read(const Json& in, ColorBlock& value, FieldReader& reader) {
    if (!in.is_object()) {
        throw FieldError("a colour block is an object of colours, got " + in.dump());
    }
    // Pairs each key with a pointer into `value`, so the loop writes straight into the block and a
    // colour whose key is absent keeps its current value.
    const std::pair<const char*, Color*> colors[] = {{"normalColor", &value.normalColor},
                                                     {"highlightedColor", &value.highlightedColor},
                                                     {"pressedColor", &value.pressedColor},
                                                     {"selectedColor", &value.selectedColor},
                                                     {"disabledColor", &value.disabledColor}};
    for (const auto& [key, target] : colors) {
        if (in.contains(key)) {
            FieldTraits<Color>::Read(in.at(key), *target, reader);
        }
    }
    // The input is known to be an object here, so the lookup goes by key and the index 99 is never
    // used.
    value.colorMultiplier = NumberAt(in, "colorMultiplier", 99, value.colorMultiplier);
    value.fadeDuration = NumberAt(in, "fadeDuration", 99, value.fadeDuration);
}

void FieldTraits<ColorBlock>::Write(const ColorBlock& value, Json& out, FieldWriter& writer) {
    out = Json::object();
    const std::pair<const char*, const Color*> colors[] = {{"normalColor", &value.normalColor},
                                                           {"highlightedColor", &value.highlightedColor},
                                                           {"pressedColor", &value.pressedColor},
                                                           {"selectedColor", &value.selectedColor},
                                                           {"disabledColor", &value.disabledColor}};
    for (const auto& [key, source] : colors) {
        // Indexing with a new key inserts a null entry, which the colour writer then fills in
        // place.
        FieldTraits<Color>::Write(*source, out[key], writer);
    }
    out["colorMultiplier"] = value.colorMultiplier;
    out["fadeDuration"] = value.fadeDuration;
}

void FieldTraits<AnimationCurve>::Read(const Json& in, AnimationCurve& value, FieldReader&) {
    if (!in.is_array()) {
        throw FieldError("a curve is a list of keys [time, value(, inTangent, outTangent)], got " +
                         in.dump());
    }
    std::vector<Keyframe> keys;
    keys.reserve(in.size());
    for (const Json& k : in) {
        // Three entries are refused, because an inTangent without an outTangent would leave half a
        // pair.
        if (!(k.is_object() || (k.is_array() && (k.size() == 2 || k.size() == 4)))) {
            throw FieldError(
                "a curve key is [time, value], [time, value, inTangent, outTangent] or an object, got " +
                k.dump());
        }
        Keyframe key;
        // For [0.5, 1] the indices 2 and 3 lie past the end, so both tangents become 0.
        key.time = NumberAt(k, "time", 0, 0);
        key.value = NumberAt(k, "value", 1, 0);
        key.inTangent = NumberAt(k, "inTangent", 2, 0);
        key.outTangent = NumberAt(k, "outTangent", 3, 0);
        keys.push_back(key);
    }
    // Assigned only after every key has parsed, so a bad key throws with the old curve still in
    // place.
    value = AnimationCurve(std::move(keys));
}

void FieldTraits<AnimationCurve>::Write(const AnimationCurve& value, Json& out, FieldWriter&) {
    // Set first so that a curve without keys is written as an empty list, which Read accepts.
    out = Json::array();
    for (const Keyframe& k : value.Keys()) {
        out.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
    }
}

}  // namespace Engine
