#include "app/shell/RunLoop.hpp"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <stdlib.h>

#include <chrono>
#include <memory>

#include "app/shell/Automation.hpp"
#include "app/shell/ShellRenderer.hpp"
#include "engine/core/Event.hpp"
#include "engine/platform/Application.hpp"
#include "engine/render/WindowRenderer.hpp"
#include "engine/ui/Display.hpp"
#include "game/Movie/SceneNames.hpp"
#include "tests/support/TestWorld.hpp"

namespace MovieQuiz {
namespace {

// The player closes the window (SDL's quit event, as the window manager's close button
// sends it): the run ends at once with exit code 0 and the game is told it is quitting.
TEST(RunLoop, ClosingTheWindowEndsTheRunAtOnceWithExitCodeZeroAndTellsTheGame) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    TestSupport::TestWorld world;  // the game's assets and components, a fresh store
    auto shell = std::make_unique<ShellRenderer>(
        std::make_unique<Engine::WindowRenderer>(Engine::WindowRenderer::Options{}), nullptr);
    ShellRenderer& renderer = *shell;
    Engine::Display::SetRenderer(std::move(shell));
    int told = 0;
    const Engine::ScopedConnection quitting(Engine::Application::OnQuitting([&] { ++told; }));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
    Automation automation({}, {}, {});
    const auto started = std::chrono::steady_clock::now();
    const int exitCode = RunGame(Movie::SceneNames::Start, renderer, automation, 30.0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(renderer.closeRequested());
    EXPECT_LT(seconds, 10.0) << "the close ends the run, not --run-for";
    EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace MovieQuiz
