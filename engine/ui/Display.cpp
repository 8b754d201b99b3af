/*
 * Owns the installed renderer and the clear colour in one static state, and reports the screen
 * size from the renderer, or from Camera when there is none.
 */
#include "engine/ui/Display.hpp"

#include "engine/render/Renderer.hpp"
#include "engine/render/WindowRenderer.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/ui/UIRuntime.hpp"

namespace Engine {

namespace {
struct DisplayState {
    std::unique_ptr<Renderer> renderer;
    Color clear{0.0f, 0.0f, 0.0f, 1.0f};
};
DisplayState& State() {
    static DisplayState state;
    return state;
}
}  // namespace

void Display::SetRenderer(std::unique_ptr<Renderer> renderer) {
    UIRuntime::Ensure();
    State().renderer = std::move(renderer);
    // Cameras take their size from the new renderer; passing null leaves the last size in place.
    if (State().renderer) {
        Camera::SetScreenSize(State().renderer->width(), State().renderer->height());
    }
}

Renderer* Display::renderer() {
    return State().renderer.get();
}

std::unique_ptr<Renderer> Display::ReleaseRenderer() {
    // Moving out leaves the stored pointer null, so width and height then fall back to Camera.
    return std::move(State().renderer);
}

int Display::width() {
    return State().renderer ? State().renderer->width() : Camera::screenWidth();
}
int Display::height() {
    return State().renderer ? State().renderer->height() : Camera::screenHeight();
}

Color Display::clearColor() {
    return State().clear;
}
void Display::SetClearColor(Color c) {
    State().clear = c;
}

bool Display::quitRequested() {
    // The cast gives null for no renderer and for other kinds, so both report false.
    const auto* window = dynamic_cast<const WindowRenderer*>(State().renderer.get());
    return window != nullptr && window->quitRequested();
}

}  // namespace Engine
