#pragma once

#include <vector>

#include "engine/core/Math.hpp"

namespace Movie::MyUtils {

// Points on quadratic Bezier curves, for paths that bend through a control point.
class BezierUtils {
public:
    // `segmentNum` points at t = 1/m .. m/m (single precision) of the curve from `start`
    // through `control` to `end`: the start itself is not in the list, the last point
    // is `end` exactly. Empty for a segment count below one.
    static std::vector<Engine::Vector3> GetBeizerList(Engine::Vector3 start, Engine::Vector3 control,
                                                      Engine::Vector3 end, int segmentNum);
};

}  // namespace Movie::MyUtils
