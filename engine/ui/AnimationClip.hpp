#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/FieldBinder.hpp"

namespace Engine {

// What a curve of a clip drives on its target object.
enum class AnimatedProperty : uint8_t {
    Scale,  // local scale x and y together
    ScaleX,
    ScaleY,
    AnchoredPositionX,  // rect transforms; plain transforms move their local position
    AnchoredPositionY,
    RotationZ,
    Alpha,  // the object's canvas group, else its graphic's colour alpha
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    Active,  // >= 0.5 active
    Field,   // a float field of a component, by registered type and field name
};

enum class KeyInterpolation : uint8_t { Linear, Constant, Smooth };

struct ClipKeyframe {
    float time = 0;
    float value = 0;
};

// One animated value: the object at `path` below the animation's object ("" itself).
struct AnimationCurveBinding {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Scale;
    std::string componentType;  // Field only
    std::string field;          // Field only
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    std::vector<ClipKeyframe> keys;  // sorted by time

    float Evaluate(float time) const;
};

enum class AnimationWrapMode : uint8_t { Once, Loop, PingPong, ClampForever };

// A named legacy clip: keyframe curves on scale, positions, rotation, alpha, colour,
// active flags and float fields of objects below the animation. Written in templates as
// JSON:
//   {"name": "popIn", "wrapMode": "Once", "length": 0.3,
//    "curves": [{"path": "Content", "property": "scale", "interpolation": "smooth",
//                "keys": [[0, 0], [0.2, 1.1], [0.3, 1]]}]}
// Property names: scale, scaleX, scaleY, anchoredPositionX, anchoredPositionY,
// rotationZ, alpha, colorR, colorG, colorB, colorA, active, field (with "component"
// and "field"). Without "length" the clip lasts until its last key.
class AnimationClip {
public:
    std::string name;
    AnimationWrapMode wrapMode = AnimationWrapMode::Once;
    std::vector<AnimationCurveBinding> curves;

    float length() const;
    void SetLength(float seconds) { m_length = seconds; }

    // Throws FieldError describing what is wrong.
    static AnimationClip FromJson(const Json& json);
    Json ToJson() const;

private:
    static AnimationClip ReadClip(const Json& json);
    float m_length = -1;  // < 0: the last key's time
};

template <>
struct FieldTraits<AnimationClip> {
    static void Read(const Json& in, AnimationClip& value, FieldReader&);
    static void Write(const AnimationClip& value, Json& out, FieldWriter&);
    static void Copy(const AnimationClip& from, AnimationClip& to, const FieldCopier&) { to = from; }
};

// A clip field takes an inline clip object or the address of a clip asset.
template <>
struct FieldTraits<std::shared_ptr<AnimationClip>> {
    static void Read(const Json& in, std::shared_ptr<AnimationClip>& value, FieldReader& reader);
    static void Write(const std::shared_ptr<AnimationClip>& value, Json& out, FieldWriter& writer);
    static void Copy(const std::shared_ptr<AnimationClip>& from, std::shared_ptr<AnimationClip>& to,
                     const FieldCopier&) {
        to = from;
    }
};

}  // namespace Engine
