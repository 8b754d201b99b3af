/*
 * Turns a graphic's local-to-frame transform into the scale at which its text or shape is
 * rasterised.
 */
#include "engine/ui/UIScale.hpp"

#include <algorithm>
#include <cmath>

namespace Engine {

UIScale MeasureUIScale(const DrawInfo& info) {
    const Affine2D& m = info.localToFrame;
    const float sy = std::sqrt(m.c * m.c + m.d * m.d);
    const float canvas = info.canvasPixelsPerUnit > 0 ? info.canvasPixelsPerUnit : 1.0f;
    const float relative = sy / canvas;
    // With canvas 2 and sy 2.6, relative is 1.3, which rounds to 1.25 and gives a rasterScale of
    // 2.5. The floor of an eighth keeps the scale above zero for a graphic shrunk to nothing.
    const float quantised = std::max(0.125f, std::round(relative * 8.0f) / 8.0f);
    UIScale s;
    s.rasterScale = canvas * quantised;
    const float sx = std::sqrt(m.a * m.a + m.b * m.b);
    s.exact = std::abs(s.rasterScale - sy) < 1e-3f * std::max(1.0f, sy) &&
              std::abs(s.rasterScale - sx) < 1e-3f * std::max(1.0f, sx);
    return s;
}

}  // namespace Engine
