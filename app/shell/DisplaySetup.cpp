/*
 * Chooses between a window and headless running and returns the renderer that goes with the
 * choice. SetUpDisplay tries the window last: a request for headless, a reason from
 * NoDisplayReason or a failed window constructor each lead to the same Headless helper. Both
 * outcomes wrap their renderer in a ShellRenderer, but only the window has an ad overlay.
 */
#include "app/shell/DisplaySetup.hpp"

#include <cstdlib>
#include <cstring>

#include "app/shell/AdOverlayView.hpp"
#include "app/shell/ShellRenderer.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/AudioSystem.hpp"
#include "engine/platform/VideoPlayer.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/render/SoftwareRenderer.hpp"
#include "engine/render/WindowRenderer.hpp"

namespace MovieQuiz {
namespace {

// The game's reference screen: the size of headless frames.
constexpr int kFrameWidth = 720;
constexpr int kFrameHeight = 1280;
// The same 9:16 shape as the 720 x 1280 frame, at 0.5625 of its size.
constexpr int kWindowWidth = 405;
constexpr int kWindowHeight = 720;

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    // A variable set to an empty string counts as not set.
    return value != nullptr && value[0] != '\0';
}

DisplaySetup Headless(bool needPixels, std::optional<ScreenSize> screen) {
    const int width = screen ? screen->width : kFrameWidth;
    const int height = screen ? screen->height : kFrameHeight;
    Engine::AudioSystem::SetSilent(true);
    Engine::VideoPlayer::SetHeadlessDefault(true);
    std::unique_ptr<Engine::Renderer> inner;
    if (needPixels) {
        inner = std::make_unique<Engine::SoftwareRenderer>(width, height);
    } else {
        inner = std::make_unique<Engine::NullRenderer>(width, height);
    }
    DisplaySetup setup;
    // No overlay exists here and setup.adOverlay stays null, so users of the setup must allow for
    // that.
    setup.renderer = std::make_unique<ShellRenderer>(std::move(inner), nullptr);
    setup.headless = true;
    return setup;
}

}  // namespace

std::string NoDisplayReason() {
    // SDL's drivers without a screen would open a window nobody can see or close (and
    // its ads would wait for a close forever).
    if (const char* driver = std::getenv("SDL_VIDEODRIVER");
        driver != nullptr && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) {
        return std::string("SDL_VIDEODRIVER=") + driver + " shows no window";
    }
    // Another explicit driver (kmsdrm, ...) may work without either variable.
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !IsSet("SDL_VIDEODRIVER")) {
        return "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
    }
    // Empty means a window is worth trying, not that it will open; SetUpDisplay still catches a
    // failure.
    return {};
}

DisplaySetup SetUpDisplay(bool headlessAsked, bool needPixels, std::optional<ScreenSize> screen) {
    if (headlessAsked) {
        return Headless(needPixels, screen);
    }
    if (const std::string reason = NoDisplayReason(); !reason.empty()) {
        Engine::Log::Info(reason + ": running headless");
        return Headless(needPixels, screen);
    }
    Engine::WindowRenderer::Options options;
    options.windowWidth = screen ? screen->width : kWindowWidth;
    options.windowHeight = screen ? screen->height : kWindowHeight;
    options.title = "movie-quiz";
    std::unique_ptr<Engine::WindowRenderer> window;
    // Only the constructor is guarded, so a failure here leaves nothing of the window setup behind
    // in `setup` or the URL mode.
    try {
        window = std::make_unique<Engine::WindowRenderer>(options);
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string(e.what()) + ": running headless");
        return Headless(needPixels, screen);
    }
    // Set only once the window exists, so that the headless fallbacks never switch to launching
    // URLs.
    Engine::Application::SetUrlOpenMode(Engine::UrlOpenMode::Launch);
    DisplaySetup setup;
    setup.adOverlay = std::make_shared<AdOverlayView>();
    // The renderer and the setup share one overlay: what is shown through setup.adOverlay is the
    // object the renderer was given. `headless` keeps its default of false, and needPixels plays
    // no part in a window.
    setup.renderer = std::make_unique<ShellRenderer>(std::move(window), setup.adOverlay);
    return setup;
}

}  // namespace MovieQuiz
