#pragma once

#include <initializer_list>
#include <vector>

namespace Engine {

// One key of a curve: its value at `time` and the slopes on either side of it.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A keyframed curve evaluated with cubic Hermite segments between its keys. Before the
// first key and after the last it holds their values; an infinite tangent holds a
// segment's start value (a step). Keys are kept sorted by time.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends: a smooth start and stop.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    void AddKey(Keyframe key);
    const std::vector<Keyframe>& Keys() const { return m_keys; }
    bool Empty() const { return m_keys.empty(); }
    // 0 for an empty curve.
    float Evaluate(float time) const;

private:
    void Sort();
    std::vector<Keyframe> m_keys;
};

}  // namespace Engine
