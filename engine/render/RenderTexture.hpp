#pragma once

#include "engine/render/RenderTarget.hpp"
#include "engine/render/Texture.hpp"

namespace Engine {

// An off-screen RGBA8 buffer that draws and material passes render into
// (Graphics::Blit, Graphics::DrawMesh), and that can itself be drawn as a texture.
class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height) : Texture(width, height) {}

    // A target over the whole buffer. Writes through it change the texture; the
    // drawing functions mark it changed.
    RenderTarget Target() { return RenderTarget(m_pixels.data(), m_width, m_height); }
    void Clear(Pixel p) {
        Target().Fill(p);
        MarkChanged();
    }
};

}  // namespace Engine
