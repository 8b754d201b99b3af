/*
 * Turns animation clips into JSON and back, and evaluates their curves. FromJson passes through
 * ReadClip, which looks names up in the tables below and sorts the keys of each curve; Evaluate
 * and length rely on that order. ToJson uses the same tables in the other direction, so a clip
 * that was read can be written and read again. The FieldTraits functions connect this to component
 * fields, where a clip is stored inline or, when held by pointer, possibly as an asset address.
 */
#include "engine/ui/AnimationClip.hpp"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <utility>

namespace Engine {

namespace {

// Used for both reading and writing, so renaming an entry makes clips saved under the old name
// fail to load. A new enumerator needs an entry here, or NameOf writes it under the first name.
constexpr std::array<std::pair<const char*, AnimatedProperty>, 13> kProperties{{
    {"scale", AnimatedProperty::Scale},
    {"scaleX", AnimatedProperty::ScaleX},
    {"scaleY", AnimatedProperty::ScaleY},
    {"anchoredPositionX", AnimatedProperty::AnchoredPositionX},
    {"anchoredPositionY", AnimatedProperty::AnchoredPositionY},
    {"rotationZ", AnimatedProperty::RotationZ},
    {"alpha", AnimatedProperty::Alpha},
    {"colorR", AnimatedProperty::ColorR},
    {"colorG", AnimatedProperty::ColorG},
    {"colorB", AnimatedProperty::ColorB},
    {"colorA", AnimatedProperty::ColorA},
    {"active", AnimatedProperty::Active},
    {"field", AnimatedProperty::Field},
}};

constexpr std::array<std::pair<const char*, AnimationWrapMode>, 4> kWrapModes{{
    {"Once", AnimationWrapMode::Once},
    {"Loop", AnimationWrapMode::Loop},
    {"PingPong", AnimationWrapMode::PingPong},
    {"ClampForever", AnimationWrapMode::ClampForever},
}};

constexpr std::array<std::pair<const char*, KeyInterpolation>, 3> kInterpolations{{
    {"linear", KeyInterpolation::Linear},
    {"constant", KeyInterpolation::Constant},
    {"smooth", KeyInterpolation::Smooth},
}};

// Finds the value for an exact, case-sensitive name. On failure the error lists the accepted
// names, so 'loop' as a wrap mode is answered with "known: Once, Loop, PingPong, ClampForever".
template <class E, size_t N>
E Lookup(const std::array<std::pair<const char*, E>, N>& table, const std::string& name, const char* what) {
    for (const auto& [n, v] : table) {
        if (name == n) {
            return v;
        }
    }
    std::string known;
    for (const auto& [n, v] : table) {
        known += known.empty() ? n : std::string(", ") + n;
    }
    throw FieldError(std::string("unknown ") + what + " '" + name + "' (known: " + known + ")");
}

template <class E, size_t N>
const char* NameOf(const std::array<std::pair<const char*, E>, N>& table, E value) {
    for (const auto& [n, v] : table) {
        if (v == value) {
            return n;
        }
    }
    // Reached only by a value without a table entry; the first name stands in, so the output can
    // still be read back.
    return table[0].first;
}

// Accepts both key forms. The array form is checked for numbers here; in the object form a value
// that is not a number makes get throw a Json exception, which FromJson turns into a FieldError.
ClipKeyframe ReadKey(const Json& k) {
    if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number()) {
        return {k[0].get<float>(), k[1].get<float>()};
    }
    if (k.is_object() && k.contains("time") && k.contains("value")) {
        return {k.at("time").get<float>(), k.at("value").get<float>()};
    }
    throw FieldError("a key is [time, value] or {\"time\": t, \"value\": v}, got " + k.dump());
}

}  // namespace

// Holds the first value before the first key and the last value after the last one; a curve
// without keys gives 0. The keys must be sorted by time.
float AnimationCurveBinding::Evaluate(float time) const {
    if (keys.empty()) {
        return 0;
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // Finds the first key later than the time. The two returns above guarantee that it is neither
    // the first key nor the end, so both next and next - 1 can be read.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const ClipKeyframe& k) { return t < k.time; });
    const ClipKeyframe& b = *next;
    const ClipKeyframe& a = *(next - 1);
    // Constant holds the earlier key until the next one is reached. The time test keeps the
    // division below from a zero or negative span if keys filled in by code are out of order.
    if (interpolation == KeyInterpolation::Constant || b.time <= a.time) {
        return a.value;
    }
    // Between keys (0, 0) and (0.2, 1.1), a time of 0.05 gives t = 0.25 and a linear value of
    // 0.275. Smooth turns t into 0.0625 * 2.5 = 0.156, and the value becomes about 0.172.
    float t = (time - a.time) / (b.time - a.time);
    if (interpolation == KeyInterpolation::Smooth) {
        t = t * t * (3 - 2 * t);
    }
    return a.value + (b.value - a.value) * t;
}

float AnimationClip::length() const {
    // A length that was set wins even when it is 0 or shorter than the keys.
    if (m_length >= 0) {
        return m_length;
    }
    float end = 0;
    for (const auto& c : curves) {
        if (!c.keys.empty()) {
            // Taking the last key of each curve is enough because keys are sorted; a clip without
            // keys gets length 0.
            end = std::max(end, c.keys.back().time);
        }
    }
    return end;
}

// Wraps ReadClip so that a wrong JSON type also reaches the caller as a FieldError.
AnimationClip AnimationClip::FromJson(const Json& json) {
    try {
        return ReadClip(json);
    } catch (const Json::exception& e) {
        throw FieldError(std::string("animation clip: ") + e.what());
    }
}

AnimationClip AnimationClip::ReadClip(const Json& json) {
    if (!json.is_object()) {
        throw FieldError("an animation clip is a JSON object, got " + json.dump());
    }
    AnimationClip clip;
    clip.name = json.value("name", std::string{});
    if (json.contains("wrapMode")) {
        clip.wrapMode = Lookup(kWrapModes, json.at("wrapMode").get<std::string>(), "wrap mode");
    }
    if (json.contains("length")) {
        clip.m_length = json.at("length").get<float>();
    }
    if (json.contains("curves")) {
        for (const Json& c : json.at("curves")) {
            AnimationCurveBinding curve;
            curve.path = c.value("path", std::string{});
            // The property is required, since the fallback for a missing one is not in the table
            // and Lookup throws; interpolation may be left out and is then linear.
            curve.property = Lookup(kProperties, c.value("property", std::string{}), "animated property");
            curve.interpolation =
                Lookup(kInterpolations, c.value("interpolation", std::string("linear")), "interpolation");
            if (curve.property == AnimatedProperty::Field) {
                curve.componentType = c.value("component", std::string{});
                curve.field = c.value("field", std::string{});
                if (curve.componentType.empty() || curve.field.empty()) {
                    throw FieldError("a 'field' curve needs \"component\" and \"field\"");
                }
            }
            if (c.contains("keys")) {
                for (const Json& k : c.at("keys")) {
                    curve.keys.push_back(ReadKey(k));
                }
            }
            // Stable, so keys with equal times keep their written order. That makes a jump
            // possible: with [0, 0], [1, 0], [1, 5], [2, 5] the value stays 0 up to time 1 and is
            // 5 from there on.
            std::stable_sort(curve.keys.begin(), curve.keys.end(),
                             [](const ClipKeyframe& a, const ClipKeyframe& b) { return a.time < b.time; });
            clip.curves.push_back(std::move(curve));
        }
    }
    return clip;
}

Json AnimationClip::ToJson() const {
    Json out = Json::object();
    out["name"] = name;
    out["wrapMode"] = NameOf(kWrapModes, wrapMode);
    // Written only when it was set, so a clip that takes its length from its keys still does so
    // after a reload.
    if (m_length >= 0) {
        out["length"] = m_length;
    }
    Json list = Json::array();
    for (const auto& c : curves) {
        Json j = Json::object();
        j["path"] = c.path;
        j["property"] = NameOf(kProperties, c.property);
        if (c.property == AnimatedProperty::Field) {
            j["component"] = c.componentType;
            j["field"] = c.field;
        }
        j["interpolation"] = NameOf(kInterpolations, c.interpolation);
        Json keys = Json::array();
        for (const auto& k : c.keys) {
            keys.push_back(Json::array({k.time, k.value}));
        }
        j["keys"] = std::move(keys);
        list.push_back(std::move(j));
    }
    out["curves"] = std::move(list);
    return out;
}

void FieldTraits<AnimationClip>::Read(const Json& in, AnimationClip& value, FieldReader&) {
    // If parsing throws, the assignment is not reached and the old clip stays in place.
    value = AnimationClip::FromJson(in);
}

void FieldTraits<AnimationClip>::Write(const AnimationClip& value, Json& out, FieldWriter&) {
    out = value.ToJson();
}

// Null clears the field and an object makes a new clip owned by this field; anything else is
// handed on as an asset reference.
void FieldTraits<std::shared_ptr<AnimationClip>>::Read(const Json& in, std::shared_ptr<AnimationClip>& value,
                                                       FieldReader& reader) {
    if (in.is_null()) {
        value = nullptr;
    } else if (in.is_object()) {
        value = std::make_shared<AnimationClip>(AnimationClip::FromJson(in));
    } else {
        // The static cast checks nothing itself and relies on the type passed to ReadAsset.
        value =
            std::static_pointer_cast<AnimationClip>(FieldJson::ReadAsset(in, typeid(AnimationClip), reader));
    }
}

void FieldTraits<std::shared_ptr<AnimationClip>>::Write(const std::shared_ptr<AnimationClip>& value,
                                                        Json& out, FieldWriter& writer) {
    if (!value) {
        out = nullptr;
        return;
    }
    // A clip with an address is written as that address, so it is not copied into each field that
    // uses it; one without an address is written out in full.
    const std::string address = writer.AddressOf(value.get());
    if (!address.empty()) {
        out = address;
    } else {
        out = value->ToJson();
    }
}

}  // namespace Engine
