#pragma once

#include <optional>

#include "app/shell/CommandLine.hpp"

#include <memory>
#include <string>

namespace MovieQuiz {

class AdOverlayView;
class ShellRenderer;

// How the game is shown, chosen before anything else starts.
struct DisplaySetup {
    std::unique_ptr<ShellRenderer> renderer;
    // Set in a window: the ads the device host shows are drawn there.
    std::shared_ptr<AdOverlayView> adOverlay;
    bool headless = false;
};

// A window of 405 x 720 unless `headlessAsked`, or there is no display (also: SDL's
// dummy or offscreen video driver), or the window does not open (each said in the log). Headless, frames are
// drawn in memory when `needPixels` (screenshots) and not at all otherwise; sound is silent and clips decode
// without pictures. In a window, URLs open in the system browser.
// `screen`: the headless frame's size, or the window's at start (else 720 x 1280 headless).
DisplaySetup SetUpDisplay(bool headlessAsked, bool needPixels,
                          std::optional<ScreenSize> screen = std::nullopt);

// Why no window can open here ("no display (DISPLAY and WAYLAND_DISPLAY are not set)",
// "SDL_VIDEODRIVER=dummy shows no window"); empty when a display is there to try.
std::string NoDisplayReason();

}  // namespace MovieQuiz
