/*
 * Converts between encoded images and RGBA pixels through SDL_image. Decoding goes through
 * DecodeSurface, which returns an RGBA32 surface owned by the caller, and CopySurface, which moves
 * its rows into a texture; the caller then frees the surface. DecodeImage and LoadImageFile report
 * failure by throwing, while LoadImageInto turns it into false and a message. Saving wraps the
 * existing pixels in a surface without copying them.
 */
#include "engine/render/ImageCodec.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/render/Texture2D.hpp"

namespace Engine {

namespace {

void EnsureImageLib() {
    // A static initialiser runs once, even if several threads arrive together, so later calls cost
    // almost nothing.
    static const bool ready = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)ready;
}

// Decodes into RGBA32 rows; throws with the reason.
SDL_Surface* DecodeSurface(std::span<const uint8_t> bytes, const std::string& name) {
    EnsureImageLib();
    if (bytes.empty()) {
        throw ImageCodecError("image '" + name + "' is empty");
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close `rw` whether or not decoding works. The bytes are only read
    // during this call, so they need not outlive it.
    SDL_Surface* decoded = IMG_Load_RW(rw, 1);
    if (decoded == nullptr) {
        throw ImageCodecError("image '" + name + "' cannot be decoded: " + IMG_GetError());
    }
    // Whatever the file held, palette or plain RGB, becomes four bytes per pixel in R, G, B, A
    // order, the layout CopySurface copies as Pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (rgba == nullptr) {
        throw ImageCodecError("image '" + name + "' cannot be converted: " + SDL_GetError());
    }
    return rgba;
}

void CopySurface(SDL_Surface* rgba, Texture2D& texture) {
    // The size is set before the pixel pointer is taken, so `out` points at storage that fits the
    // image.
    texture.Reinitialize(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    Pixel* out = texture.MutableData();
    for (int y = 0; y < rgba->h; ++y) {
        // The surface's rows are `pitch` bytes apart and may be padded, while the texture's are
        // exactly w pixels, so the copy goes row by row.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<long>(y) * rgba->pitch;
        std::copy_n(reinterpret_cast<const Pixel*>(row), rgba->w, out + static_cast<long>(y) * rgba->w);
    }
    SDL_UnlockSurface(rgba);
    texture.Apply(true);
}

}  // namespace

std::shared_ptr<Texture2D> DecodeImage(std::span<const uint8_t> bytes, const std::string& name,
                                       bool mipChain) {
    SDL_Surface* rgba = DecodeSurface(bytes, name);
    auto texture = std::make_shared<Texture2D>(rgba->w, rgba->h, mipChain);
    texture->name = name;
    CopySurface(rgba, *texture);
    SDL_FreeSurface(rgba);
    return texture;
}

std::shared_ptr<Texture2D> LoadImageFile(const std::string& path, bool mipChain) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ImageCodecError("image file '" + path + "' cannot be opened");
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The texture is named after the file without folder and last extension: "ui/icon.big.png"
    // becomes "icon.big".
    std::string name = path;
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) {
        name = name.substr(slash + 1);
    }
    if (auto dot = name.find_last_of('.'); dot != std::string::npos) {
        name = name.substr(0, dot);
    }
    // Decoded under the full path so that an error names the file exactly; the short name is set
    // afterwards.
    auto texture = DecodeImage(bytes, path, mipChain);
    texture->name = name;
    return texture;
}

bool LoadImageInto(Texture2D& texture, std::span<const uint8_t> bytes, std::string* error) {
    try {
        // Decoding finishes before the texture is touched, so bytes that cannot be decoded leave
        // its old size and pixels in place.
        SDL_Surface* rgba = DecodeSurface(bytes, texture.name);
        CopySurface(rgba, texture);
        SDL_FreeSurface(rgba);
        return true;
    } catch (const std::exception& e) {
        if (error != nullptr) {
            *error = e.what();
        }
        return false;
    }
}

void SavePng(const RenderTarget& pixels, const std::string& path) {
    EnsureImageLib();
    // The stride counts pixels and SDL wants bytes, hence * 4. The surface only borrows the
    // pixels, so they must stay alive until the save is done, and freeing the surface does not
    // free them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.pixels, pixels.width, pixels.height, 32,
                                                              pixels.stride * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        throw ImageCodecError("cannot wrap pixels for '" + path + "': " + SDL_GetError());
    }
    const int rc = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        throw ImageCodecError("cannot write PNG '" + path + "': " + IMG_GetError());
    }
}

void SavePng(const Texture& texture, const std::string& path) {
    RenderTarget view(const_cast<Pixel*>(texture.Data()), texture.width(), texture.height());  // read only
    SavePng(view, path);
}

bool IsImageAddress(const std::string& address) {
    // Only the text after the last dot counts, in any case: "a/B.PNG" is an image, while "a.png/b"
    // is not, as its ending is "png/b".
    const auto dot = address.find_last_of('.');
    if (dot == std::string::npos) {
        return false;
    }
    std::string ext = address.substr(dot + 1);
    // tolower is undefined for negative values, so characters pass through unsigned char, which
    // matters for UTF-8 names.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "svg";
}

}  // namespace Engine
