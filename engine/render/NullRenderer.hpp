#pragma once

#include "engine/render/Renderer.hpp"

namespace Engine {

// Headless without pixels: frames have a size (layout and hit tests use it) but
// nothing is drawn.
class NullRenderer final : public Renderer {
public:
    NullRenderer(int width = 720, int height = 1280) : m_width(width), m_height(height) {}
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    RenderTarget* BeginFrame() override { return nullptr; }
    void EndFrame() override {}
    const RenderTarget* Frame() const override { return nullptr; }

private:
    int m_width;
    int m_height;
};

}  // namespace Engine
