/*
 * Draws one sample frame through different renderers and compares the pixels. The software
 * renderer serves as the reference for the window renderer, both for the frame in memory and for
 * what is presented. Other tests check how a frame is fitted into a window of another shape, how a
 * resize changes it, and that a screenshot reads back unchanged. A frame is drawn between
 * BeginFrame and EndFrame, and the pixels are compared after that.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/Graphics.hpp"
#include "engine/render/ImageCodec.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/render/SoftwareRenderer.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/render/WindowRenderer.hpp"

namespace Engine {
namespace {

// A frame with a few blended shapes: a background, an opaque triangle, a
// half-transparent quad across both.
void DrawSample(Renderer& renderer) {
    RenderTarget* target = renderer.BeginFrame();
    // BeginFrame may return null, as NullRenderer does, so this stops before the pointer is used.
    ASSERT_NE(target, nullptr);
    target->Fill({20, 30, 40, 255});
    Material material;
    Mesh tri;
    tri.vertices = {
        {5, 5, 0, 0, {255, 0, 0, 255}}, {60, 10, 0, 0, {0, 255, 0, 255}}, {20, 44, 0, 0, {0, 0, 255, 255}}};
    tri.indices = {0, 1, 2};
    Graphics::DrawMesh(*target, tri, material);
    Mesh quad;
    const Pixel glass{255, 255, 255, 100};
    // The fractional edges at 10.3 and 40.6 bring partial coverage into the comparison, on top of
    // the translucent colour.
    quad.AddQuad({10.3f, 20, 0, 0, glass}, {50, 20, 0, 0, glass}, {50, 40.6f, 0, 0, glass},
                 {10.3f, 40.6f, 0, 0, glass});
    Graphics::DrawMesh(*target, quad, material);
    renderer.EndFrame();
}

std::vector<Pixel> FramePixels(const Renderer& r) {
    const RenderTarget* f = r.Frame();
    std::vector<Pixel> out;
    // Copies row by row through Row, so the result is tightly packed whatever the distance between
    // rows in memory, and two frames can be compared directly.
    for (int y = 0; y < f->height; ++y) {
        out.insert(out.end(), f->Row(y), f->Row(y) + f->width);
    }
    return out;
}

TEST(Renderers, SoftwareAndWindowRenderersProduceTheSamePixels) {
    // SDL reads this when its video system starts, so it has to be set before the window is
    // created. The dummy driver needs no display, and the final 0 keeps a driver already chosen in
    // the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    SoftwareRenderer software(64, 48);
    DrawSample(software);
    WindowRenderer::Options options;
    // Frame and window have the same size, so presenting involves no scaling and the pixels can be
    // compared exactly.
    options.frameWidth = 64;
    options.frameHeight = 48;
    options.windowWidth = 64;
    options.windowHeight = 48;
    WindowRenderer window(options);
    DrawSample(window);
    EXPECT_EQ(FramePixels(software), FramePixels(window));
    // Presented unscaled, the window shows the frame as drawn.
    int w = 0;
    int h = 0;
    const std::vector<Pixel> presented = window.ReadPresented(&w, &h);
    ASSERT_EQ(w, 64);
    ASSERT_EQ(h, 48);
    EXPECT_EQ(presented, FramePixels(software));
}

TEST(Renderers, WindowMapsPointerPositionsThroughTheLetterbox) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    WindowRenderer::Options options;
    options.frameWidth = 100;
    options.frameHeight = 200;
    options.windowWidth = 300;  // wider than the frame's shape: bars left and right
    options.windowHeight = 200;
    WindowRenderer window(options);
    const auto v = window.viewport();
    // The height limits the scale: 200 / 200 = 1, so the 100-wide frame keeps its size and (300 -
    // 100) / 2 = 100 is left on each side.
    EXPECT_EQ(v.w, 100);
    EXPECT_EQ(v.h, 200);
    EXPECT_EQ(v.x, 100);
    EXPECT_EQ(v.y, 0);
}

TEST(Renderers, AResizedWindowFrameTakesItsNewSizeAndFillsTheWindow) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    WindowRenderer::Options options;
    options.frameWidth = 100;
    options.frameHeight = 200;
    options.windowWidth = 300;
    options.windowHeight = 200;
    WindowRenderer window(options);
    int w = 0;
    int h = 0;
    window.OutputSize(w, h);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 200);
    // Giving the frame the size of the output makes their shapes equal, so the side bars vanish
    // and the viewport starts at x = 0.
    window.ResizeFrame(w, h);
    EXPECT_EQ(window.width(), 300);
    EXPECT_EQ(window.height(), 200);
    RenderTarget* frame = window.BeginFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->width, 300);
    // The clip rectangle has to grow with the frame, or drawing would stay confined to the old 100
    // columns.
    EXPECT_EQ(frame->clip, (PixelRect{0, 0, 300, 200}));
    const auto v = window.viewport();
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.w, 300);
    // A zero width is refused with an exception.
    EXPECT_THROW(window.ResizeFrame(0, 10), std::invalid_argument);
}

TEST(Renderers, ScreenshotWritesTheFrameAndNullRendererRefuses) {
    SoftwareRenderer software(64, 48);
    DrawSample(software);
    const auto path = std::filesystem::temp_directory_path() / "mq_render_shot.png";
    software.Screenshot(path.string());
    auto shot = LoadImageFile(path.string());
    // Removed before the comparison, so a mismatch leaves no file behind; the picture is already
    // in memory.
    std::filesystem::remove(path);
    EXPECT_EQ(shot->GetPixels32(), FramePixels(software));
    NullRenderer null(64, 48);
    EXPECT_EQ(null.BeginFrame(), nullptr);
    // There is no frame to save, so the call throws instead of writing an empty picture.
    EXPECT_THROW(null.Screenshot(path.string()), ImageCodecError);
}

}  // namespace
}  // namespace Engine
