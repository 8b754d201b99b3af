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
    // Whether the target BeginFrame just handed out still holds exactly the last frame
    // drawn into it (and nothing will be drawn over it differently), so that a frame
    // whose draws are all the same as the last one's may be left undrawn.
    virtual bool KeepsLastFrame() const { return false; }
    // Ends a frame left undrawn because nothing on screen changed: what is shown stays
    // (a window need not present it again).
    virtual void EndUnchangedFrame() { EndFrame(); }
    // Events since the last call (pointer, quit, resize); empty without a window.
    virtual std::vector<WindowEvent> PollEvents() { return {}; }
    // The last finished frame; nullptr when nothing is drawn.
    virtual const RenderTarget* Frame() const = 0;
    // Writes the last frame as PNG; throws ImageCodecError when there are no pixels or
    // the file cannot be written.
    void Screenshot(const std::string& path) const;
};

}  // namespace Engine
