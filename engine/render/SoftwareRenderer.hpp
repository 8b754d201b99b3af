#pragma once

#include "engine/render/Renderer.hpp"

struct SDL_Surface;

namespace Engine {

// Draws into an SDL surface in memory; needs no display. Screenshot() saves the frame.
class SoftwareRenderer final : public Renderer {
public:
    // Throws std::runtime_error when the surface cannot be made.
    SoftwareRenderer(int width = 720, int height = 1280);
    ~SoftwareRenderer() override;
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    int width() const override { return m_target.width; }
    int height() const override { return m_target.height; }
    RenderTarget* BeginFrame() override;
    void EndFrame() override {}
    const RenderTarget* Frame() const override { return &m_target; }
    SDL_Surface* surface() const { return m_surface; }

private:
    SDL_Surface* m_surface = nullptr;
    RenderTarget m_target;
};

}  // namespace Engine
