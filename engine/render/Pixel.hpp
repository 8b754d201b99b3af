#pragma once

#include <cstdint>

namespace Engine {

// One RGBA pixel, 8 bits per channel, straight (not premultiplied) alpha, laid out
// r, g, b, a in memory (SDL_PIXELFORMAT_RGBA32), so buffers map onto SDL surfaces as is.
struct Pixel {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    friend bool operator==(const Pixel&, const Pixel&) = default;
};

static_assert(sizeof(Pixel) == 4, "Pixel must be tightly packed for SDL surfaces");

// x * y / 255, rounded, for 8-bit channel arithmetic.
inline uint8_t MulDiv255(unsigned x, unsigned y) {
    unsigned t = x * y + 128;
    return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}

}  // namespace Engine
