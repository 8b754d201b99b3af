#pragma once

#include <algorithm>

namespace Engine {

// An integer rectangle of pixels: x, y of the top-left pixel, width and height.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int xMax() const { return x + width; }
    int yMax() const { return y + height; }
    bool Empty() const { return width <= 0 || height <= 0; }
    bool Contains(int px, int py) const { return px >= x && py >= y && px < xMax() && py < yMax(); }

    PixelRect Intersect(const PixelRect& o) const {
        int x0 = std::max(x, o.x);
        int y0 = std::max(y, o.y);
        int x1 = std::min(xMax(), o.xMax());
        int y1 = std::min(yMax(), o.yMax());
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace Engine
