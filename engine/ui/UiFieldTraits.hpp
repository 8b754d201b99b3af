#pragma once

#include "engine/scene/FieldBinder.hpp"
#include "engine/scene/Rect.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/ui/RectOffset.hpp"
#include "engine/ui/Selectable.hpp"

namespace Engine {

// File forms of the UI's value types:
//   RectOffset  {"left": 0, "right": 0, "top": 0, "bottom": 0} or [left, right, top, bottom]
//   Rect        {"x": 0, "y": 0, "width": 1, "height": 1} or [x, y, width, height]
//   ColorBlock  {"normalColor": ..., "pressedColor": ..., "disabledColor": ...,
//                "colorMultiplier": 1, "fadeDuration": 0.1} (missing keys keep defaults)
//   AnimationCurve a list of keys, each [time, value] (flat tangents),
//                [time, value, inTangent, outTangent] or {"time", "value", "inTangent",
//                "outTangent"}: [[0, 0], [0.5, 1], [1, 0]]
template <>
struct FieldTraits<RectOffset> {
    static void Read(const Json& in, RectOffset& value, FieldReader& reader);
    static void Write(const RectOffset& value, Json& out, FieldWriter& writer);
    static void Copy(const RectOffset& from, RectOffset& to, const FieldCopier&) { to = from; }
};

template <>
struct FieldTraits<Rect> {
    static void Read(const Json& in, Rect& value, FieldReader& reader);
    static void Write(const Rect& value, Json& out, FieldWriter& writer);
    static void Copy(const Rect& from, Rect& to, const FieldCopier&) { to = from; }
};

template <>
struct FieldTraits<ColorBlock> {
    static void Read(const Json& in, ColorBlock& value, FieldReader& reader);
    static void Write(const ColorBlock& value, Json& out, FieldWriter& writer);
    static void Copy(const ColorBlock& from, ColorBlock& to, const FieldCopier&) { to = from; }
};

template <>
struct FieldTraits<AnimationCurve> {
    static void Read(const Json& in, AnimationCurve& value, FieldReader& reader);
    static void Write(const AnimationCurve& value, Json& out, FieldWriter& writer);
    static void Copy(const AnimationCurve& from, AnimationCurve& to, const FieldCopier&) { to = from; }
};

}  // namespace Engine
