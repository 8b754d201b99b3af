/*
 * Samples a quadratic Bezier curve at evenly spaced values of t.
 */
#include "game/Movie/MyUtils/BezierUtils.hpp"

namespace Movie::MyUtils {

std::vector<Engine::Vector3> BezierUtils::GetBeizerList(Engine::Vector3 start, Engine::Vector3 control,
                                                        Engine::Vector3 end, int segmentNum) {
    std::vector<Engine::Vector3> points;
    if (segmentNum < 1) {
        return points;
    }
    points.reserve(static_cast<size_t>(segmentNum));
    for (int i = 1; i <= segmentNum; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segmentNum);
        const float u = 1.0f - t;
        // With two segments, t = 0.5 weighs start, control and end by 0.25, 0.5 and 0.25; then t =
        // 1 leaves just the end.
        points.push_back(u * u * start + 2.0f * u * t * control + t * t * end);
    }
    return points;
}

}  // namespace Movie::MyUtils
