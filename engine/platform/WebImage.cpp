/*
 * Turns PNG or JPEG bytes held in memory into tightly packed RGBA8 rows: SDL_image decodes them to
 * a surface, SDL converts that to one pixel format, and the rows are copied out. The output
 * picture is written only after both steps succeed, so a failed call leaves it as it was. PixelAt
 * reads single pixels back from that buffer.
 */
#include "engine/platform/WebImage.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <memory>

namespace Engine {

// In a picture 3 wide, (1, 2) starts at byte (2 * 3 + 1) * 4 = 28. There is no range check: x and
// y must lie inside the picture.
uint32_t WebImage::PixelAt(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return (uint32_t{rgba[i]} << 24) | (uint32_t{rgba[i + 1]} << 16) | (uint32_t{rgba[i + 2]} << 8) |
           uint32_t{rgba[i + 3]};
}

bool DecodeWebImage(std::span<const uint8_t> bytes, WebImage& image, std::string& error) {
    if (bytes.empty()) {
        error = "Unable to decode the image: no data";
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = std::string("Unable to decode the image: ") + SDL_GetError();
        return false;
    }
    // Only the two formats a texture download accepts; anything else is a decode error.
    SDL_Surface* loaded = nullptr;
    if (IMG_isPNG(rw)) {
        loaded = IMG_LoadPNG_RW(rw);
    } else if (IMG_isJPG(rw)) {
        loaded = IMG_LoadJPG_RW(rw);
    } else {
        SDL_RWclose(rw);
        error = "Unable to decode the image: not a PNG or JPEG picture";
        return false;
    }
    // Closed whether or not decoding worked; a decoded surface holds its own pixels and no longer
    // needs the stream.
    SDL_RWclose(rw);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> source(loaded, SDL_FreeSurface);
    if (!source) {
        error = std::string("Unable to decode the image: ") + IMG_GetError();
        return false;
    }
    // RGBA32 names a byte order, so memory reads R, G, B, A on any CPU.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> converted(
        SDL_ConvertSurfaceFormat(source.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!converted) {
        error = std::string("Unable to decode the image: ") + SDL_GetError();
        return false;
    }
    image.width = converted->w;
    image.height = converted->h;
    const size_t rowBytes = static_cast<size_t>(converted->w) * 4;
    image.rgba.resize(rowBytes * static_cast<size_t>(converted->h));
    const auto* src = static_cast<const uint8_t*>(converted->pixels);
    // Copied row by row because pitch may exceed width * 4; one block copy would carry the padding
    // along.
    for (int y = 0; y < converted->h; ++y) {
        std::memcpy(image.rgba.data() + rowBytes * static_cast<size_t>(y),
                    src + static_cast<size_t>(converted->pitch) * static_cast<size_t>(y), rowBytes);
    }
    return true;
}

}  // namespace Engine
