#pragma once

#include <string>
#include <vector>

#include "engine/render/RenderTarget.hpp"

namespace Engine {

// Something the window reports between frames, in frame pixel coordinates (x right,
// y down from the frame's top-left), already mapped through the letterbox.
struct WindowEvent {
    enum class Kind { PointerDown, PointerUp, PointerMove, Quit, Resized };
    Kind kind = Kind::PointerMove;
    float x = 0;
    float y = 0;
    int button = 0;  // 0 primary
};

// Where a frame goes. The UI draws every frame into the target BeginFrame hands out
// (none: draw nothing, logic still runs), then EndFrame presents it.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Size of the frame in pixels (the game's screen size).
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The frame to draw into, or nullptr for a renderer that draws nothing.
    virtual RenderTarget* BeginFrame() = 0;
    virtual void EndFrame() = 0;
    // Events since the last call (pointer, quit, resize); empty without a window.
    virtual std::vector<WindowEvent> PollEvents() { return {}; }
    // The last finished frame; nullptr when nothing is drawn.
    virtual const RenderTarget* Frame() const = 0;
    // Writes the last frame as PNG; throws ImageCodecError when there are no pixels or
    // the file cannot be written.
    void Screenshot(const std::string& path) const;
};

}  // namespace Engine
