#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// A decoded picture: tightly packed RGBA8 rows, top row first.
struct WebImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // The pixel at (x, y) as 0xRRGGBBAA, for tests and tools.
    uint32_t PixelAt(int x, int y) const;
};

// Decodes PNG or JPEG bytes. On failure returns false and says why in `error`.
bool DecodeWebImage(std::span<const uint8_t> bytes, WebImage& image, std::string& error);

}  // namespace Engine
