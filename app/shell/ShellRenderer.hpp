#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.hpp"

namespace Engine {
class WindowRenderer;
}

namespace MovieQuiz {

class AdOverlayView;

// The renderer the game draws into, wrapped with what the app adds around it:
// - the ad overlay, drawn over the finished game frame and served first with the pointer;
// - in a window, the game's screen follows the window: the frame takes the window's pixel
//   size (kept within the shapes the pages are made for, FrameSizeForWindow) at start and
//   at every resize, and the engine's screen size with it;
// - the window's close request, kept for the run loop.
class ShellRenderer final : public Engine::Renderer {
public:
    // `overlay` may be null (headless runs have none).
    ShellRenderer(std::unique_ptr<Engine::Renderer> inner, std::shared_ptr<AdOverlayView> overlay);
    // A window whose frame follows its size.
    ShellRenderer(std::unique_ptr<Engine::WindowRenderer> window, std::shared_ptr<AdOverlayView> overlay);

    int width() const override { return m_inner->width(); }
    int height() const override { return m_inner->height(); }
    Engine::RenderTarget* BeginFrame() override;
    void EndFrame() override;
    // The window's frame stays, and the overlay would draw the same over it.
    bool KeepsLastFrame() const override;
    void EndUnchangedFrame() override;
    std::vector<Engine::WindowEvent> PollEvents() override;
    const Engine::RenderTarget* Frame() const override { return m_inner->Frame(); }

    bool closeRequested() const { return m_closeRequested; }
    // Headless runs draw only the frames someone looks at (the screenshots): a frame
    // left undrawn runs all its logic, as with a renderer that draws nothing, and the
    // last drawn frame stays the one Frame() gives.
    void SetDrawsThisFrame(bool draws) { m_drawsThisFrame = draws; }
    bool HasWindow() const { return m_window != nullptr; }

private:
    // Window mode: frame and screen size to the window's pixels (within the pages' shapes).
    void FollowWindowSize();

    std::unique_ptr<Engine::Renderer> m_inner;
    Engine::WindowRenderer* m_window = nullptr;  // m_inner when it is a window
    std::shared_ptr<AdOverlayView> m_overlay;
    Engine::RenderTarget* m_target = nullptr;  // of the frame being drawn
    bool m_closeRequested = false;
    bool m_drawsThisFrame = true;
    bool m_drawing = false;           // BeginFrame of the frame being drawn went to m_inner
    std::string m_overlayState;       // what the overlay would draw this frame
    std::string m_drawnOverlayState;  // what it drew on the last frame drawn
};

// The screen size the engine works with (Screen and the cameras) set to the frame's.
void SetScreenSizeTo(const Engine::Renderer& renderer);

}  // namespace MovieQuiz
