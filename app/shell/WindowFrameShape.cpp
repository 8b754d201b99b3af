/*
 * Fits a screen into a window by comparing width : height with two limit shapes and shortening
 * only the side that goes beyond them.
 */
#include "app/shell/WindowFrameShape.hpp"

#include <algorithm>
#include <cstdint>

namespace MovieQuiz {
namespace {
// Widest and tallest shapes as width : height.
constexpr int64_t kWidestW = 3, kWidestH = 4;
constexpr int64_t kTallestW = 1080, kTallestH = 2340;
}  // namespace

FrameSize FrameSizeForWindow(int width, int height) {
    const int64_t w = std::max(1, width);
    const int64_t h = std::max(1, height);
    // Cross-multiplying in 64 bits compares the ratios without rounding: 1600 x 1200 gives 6400 >
    // 3600 and becomes 900 x 1200.
    if (w * kWidestH > h * kWidestW) {
        return {static_cast<int>(std::max<int64_t>(1, h * kWidestW / kWidestH)), static_cast<int>(h)};
    }
    if (w * kTallestH < h * kTallestW) {
        return {static_cast<int>(w), static_cast<int>(std::max<int64_t>(1, w * kTallestH / kTallestW))};
    }
    return {static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace MovieQuiz
