#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

// A resizable SDL window. The frame (the game's screen) keeps its size until ResizeFrame
// and is scaled into the window with black bars where the shapes differ; the mouse acts as the touch,
// and its positions are mapped back into frame pixels. The pixels of a frame are the
// same as the software renderer's: both draw into a CPU frame the same way; this one
// then uploads it.
class WindowRenderer final : public Renderer {
public:
    struct Options {
        int frameWidth = 720;
        int frameHeight = 1280;
        int windowWidth = 405;  // 0: the frame size
        int windowHeight = 720;
        std::string title = "movie-quiz";
    };

    // Throws std::runtime_error when no window can be opened (no display, no driver).
    explicit WindowRenderer(const Options& options);
    ~WindowRenderer() override;
    WindowRenderer(const WindowRenderer&) = delete;
    WindowRenderer& operator=(const WindowRenderer&) = delete;

    int width() const override { return m_target.width; }
    int height() const override { return m_target.height; }
    RenderTarget* BeginFrame() override;
    void EndFrame() override;
    // The frame buffer stays between frames; only a resize clears it.
    bool KeepsLastFrame() const override { return m_holdsFrame; }
    // Presents only when the window asked to be painted again (uncovered, restored).
    void EndUnchangedFrame() override;
    // Frames uploaded and presented so far (for tests).
    uint64_t presentedFrames() const { return m_presented; }
    std::vector<WindowEvent> PollEvents() override;
    const RenderTarget* Frame() const override { return &m_target; }

    bool quitRequested() const { return m_quit; }
    // The window's drawing area in pixels (more than its size in points on high-density
    // displays).
    void OutputSize(int& width, int& height) const;
    // Gives the frame a new size, cleared to black, so that the game's screen can follow
    // the window. Throws std::invalid_argument for a size below one pixel and
    // std::runtime_error when the window cannot take a frame of that size.
    void ResizeFrame(int width, int height);
    // Pixels as presented in the window (after scaling), read back from the window's
    // renderer: width * height RGBA pixels of the output. For tests of presentation.
    std::vector<Pixel> ReadPresented(int* outWidth, int* outHeight) const;
    // Where the frame lands in the window's output, in output pixels.
    struct Viewport {
        int x = 0, y = 0, w = 0, h = 0;
    };
    Viewport viewport() const;

private:
    void MapToFrame(int windowX, int windowY, float& x, float& y) const;

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    std::vector<Pixel> m_pixels;
    RenderTarget m_target;
    bool m_quit = false;
    bool m_holdsFrame = false;    // m_pixels hold the last frame drawn (none yet, or cleared by a resize)
    bool m_needsPresent = false;  // the window asked to be painted again
    uint64_t m_presented = 0;
    void Present();
};

}  // namespace Engine
