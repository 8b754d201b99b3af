#pragma once

#include <memory>

#include "engine/core/Math.hpp"

namespace Engine {

class Renderer;

// Where the UI draws each frame: the installed renderer (null, software or window).
// Its frame size is the screen size the cameras and canvas scalers work with. Without
// a renderer nothing is drawn and the screen keeps its default size (720 x 1280).
class Display {
public:
    static void SetRenderer(std::unique_ptr<Renderer> renderer);
    static Renderer* renderer();
    // Removes the renderer (tests tidy up with it).
    static std::unique_ptr<Renderer> ReleaseRenderer();
    static int width();
    static int height();
    // The colour the frame is cleared to when no camera says otherwise.
    static Color clearColor();
    static void SetClearColor(Color c);
    // True once the window asked to close.
    static bool quitRequested();
};

}  // namespace Engine
