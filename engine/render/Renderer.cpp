/*
 * Saves the last finished frame as PNG, first turning a missing frame or pixel buffer into an
 * ImageCodecError naming the path.
 */
#include "engine/render/Renderer.hpp"

#include "engine/render/ImageCodec.hpp"

namespace Engine {

void Renderer::Screenshot(const std::string& path) const {
    const RenderTarget* frame = Frame();
    if (frame == nullptr || frame->pixels == nullptr) {
        throw ImageCodecError("no frame to save to '" + path + "': this renderer draws no pixels");
    }
    SavePng(*frame, path);
}

}  // namespace Engine
