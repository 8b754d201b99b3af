#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

#include "engine/render/RenderTarget.hpp"

namespace Engine {

class Texture;
class Texture2D;

class ImageCodecError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// PNG, JPEG and SVG (drawn at its own width and height) through SDL_image. Decoding throws ImageCodecError
// naming the image and the decoder's reason; nothing returns a half-made texture.
std::shared_ptr<Texture2D> DecodeImage(std::span<const uint8_t> bytes, const std::string& name,
                                       bool mipChain = false);
std::shared_ptr<Texture2D> LoadImageFile(const std::string& path, bool mipChain = false);
// Fills an existing texture (resized to the picture); returns false with the reason.
bool LoadImageInto(Texture2D& texture, std::span<const uint8_t> bytes, std::string* error = nullptr);

// Writes pixels as PNG; throws ImageCodecError when the file cannot be written.
void SavePng(const RenderTarget& pixels, const std::string& path);
void SavePng(const Texture& texture, const std::string& path);

// True for addresses whose extension names a picture the texture loader reads
// (.png, .jpg, .jpeg, .svg, any case).
bool IsImageAddress(const std::string& address);

}  // namespace Engine
