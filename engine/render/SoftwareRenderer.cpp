/*
 * Owns an SDL surface and exposes its pixels as the target that frames are drawn into, from
 * construction until the destructor frees it.
 */
#include "engine/render/SoftwareRenderer.hpp"

#include <SDL2/SDL.h>

#include <stdexcept>
#include <string>

namespace Engine {

SoftwareRenderer::SoftwareRenderer(int width, int height) {
    if (width < 1 || height < 1) {
        throw std::invalid_argument("frame size " + std::to_string(width) + "x" + std::to_string(height));
    }
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (m_surface == nullptr) {
        throw std::runtime_error(std::string("cannot create the frame surface: ") + SDL_GetError());
    }
    m_target = RenderTarget(static_cast<Pixel*>(m_surface->pixels), width, height);
    // SDL gives the pitch in bytes; at 4 bytes a pixel this is the row step in pixels.
    m_target.stride = m_surface->pitch / 4;
}

SoftwareRenderer::~SoftwareRenderer() {
    SDL_FreeSurface(m_surface);
}

RenderTarget* SoftwareRenderer::BeginFrame() {
    // Undoes any clip left by the last frame; the old pixels are not cleared here.
    m_target.clip = m_target.Bounds();
    return &m_target;
}

}  // namespace Engine
