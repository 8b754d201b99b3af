#pragma once

namespace Engine {

// The screen size in pixels: set by the window when it opens or resizes, or by a
// headless setting; 720 × 1280 (the game's reference portrait size) until then.
// Thread-safe.
class Screen {
public:
    static int width();
    static int height();
    // Sizes below one pixel are refused with std::invalid_argument.
    static void SetSize(int width, int height);
};

}  // namespace Engine
