/*
 * Wraps a renderer so that each frame passes through here: BeginFrame settles whether it is drawn
 * and reads what the overlay would show, then EndFrame draws the overlay on top or
 * EndUnchangedFrame leaves the picture as it is. Polled events are filtered on their way out, and
 * a window's resize is applied before its event is handed on.
 */
#include "app/shell/ShellRenderer.hpp"

#include <stdexcept>

#include "app/shell/AdOverlayView.hpp"
#include "app/shell/WindowFrameShape.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/WindowRenderer.hpp"
#include "engine/scene/Camera.hpp"

namespace MovieQuiz {

void SetScreenSizeTo(const Engine::Renderer& renderer) {
    Engine::Screen::SetSize(renderer.width(), renderer.height());
    Engine::Camera::SetScreenSize(renderer.width(), renderer.height());
}

ShellRenderer::ShellRenderer(std::unique_ptr<Engine::Renderer> inner, std::shared_ptr<AdOverlayView> overlay)
    : m_inner(std::move(inner)), m_overlay(std::move(overlay)) {
    if (!m_inner) {
        throw std::invalid_argument("ShellRenderer needs a renderer");
    }
}

ShellRenderer::ShellRenderer(std::unique_ptr<Engine::WindowRenderer> window,
                             std::shared_ptr<AdOverlayView> overlay)
    : ShellRenderer(std::unique_ptr<Engine::Renderer>(window.release()), std::move(overlay)) {
    // The delegated constructor has already moved the window into m_inner, so this is a second,
    // non-owning pointer to the same object. FollowWindowSize needs it set.
    m_window = static_cast<Engine::WindowRenderer*>(m_inner.get());
    FollowWindowSize();
}

void ShellRenderer::FollowWindowSize() {
    int w = 0;
    int h = 0;
    m_window->OutputSize(w, h);
    if (w < 1 || h < 1) {
        return;  // minimised: keep the last size
    }
    const FrameSize frame = FrameSizeForWindow(w, h);
    try {
        m_window->ResizeFrame(frame.width, frame.height);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("the game's screen keeps its size: ") + e.what());
    }
    // Reads the size back from the renderer rather than from `frame`, so a failed resize leaves
    // the engine with the size the renderer reports.
    SetScreenSizeTo(*m_inner);
}

Engine::RenderTarget* ShellRenderer::BeginFrame() {
    // Latched for the whole frame, so that a SetDrawsThisFrame in the middle of it cannot make
    // EndFrame reach an inner renderer whose BeginFrame was skipped.
    m_drawing = m_drawsThisFrame;
    m_target = m_drawing ? m_inner->BeginFrame() : nullptr;
    m_overlayState = m_target != nullptr && m_overlay ? m_overlay->DrawnState() : std::string();
    return m_target;
}

bool ShellRenderer::KeepsLastFrame() const {
    return m_target != nullptr && m_inner->KeepsLastFrame() && m_overlayState == m_drawnOverlayState;
}

void ShellRenderer::EndFrame() {
    if (m_target != nullptr && m_overlay) {
        m_overlay->Draw(*m_target);
    }
    // Only a drawn frame updates this, because KeepsLastFrame compares against the picture still
    // standing.
    if (m_target != nullptr) {
        m_drawnOverlayState = m_overlayState;
    }
    m_target = nullptr;
    if (m_drawing) {
        m_inner->EndFrame();
    }
}

void ShellRenderer::EndUnchangedFrame() {
    m_target = nullptr;
    if (m_drawing) {
        m_inner->EndUnchangedFrame();
    }
}

std::vector<Engine::WindowEvent> ShellRenderer::PollEvents() {
    using Kind = Engine::WindowEvent::Kind;
    std::vector<Engine::WindowEvent> passed;
    for (const Engine::WindowEvent& e : m_inner->PollEvents()) {
        if (e.kind == Kind::Quit) {
            m_closeRequested = true;
        } else if (e.kind == Kind::Resized && m_window != nullptr) {
            FollowWindowSize();
        } else if (m_overlay && m_overlay->HandlePointer(e, width(), height())) {
            continue;
        }
        passed.push_back(e);
    }
    return passed;
}

}  // namespace MovieQuiz
