/*
 * Drives the game frame by frame until something ends the run, and turns the way it ended into an
 * exit code. A turn reads the clock, lets the automation, player and tour act, runs the engine's
 * frame, then tests the reasons to stop and sleeps. The first reason that holds wins. These tests
 * follow the frame, so at least one frame runs.
 */
#include "app/shell/RunLoop.hpp"

#include <memory>

#include "app/shell/App.hpp"
#include "app/shell/Automation.hpp"
#include "app/shell/FramePacer.hpp"
#include "app/shell/ScriptedPlayer.hpp"
#include "app/shell/ShellRenderer.hpp"
#include "app/shell/StopSignals.hpp"
#include "app/shell/Tour.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/FrameLoop.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Application.hpp"
#include "engine/scene/SceneManager.hpp"

namespace MovieQuiz {
namespace {

constexpr int kDefaultFrameRate = 60;

int FrameRate() {
    const int asked = Engine::Application::targetFrameRate();
    // Zero or a negative rate counts as unset. The rate is read again after each frame, so a
    // change by the game takes effect at once.
    return asked > 0 ? asked : kDefaultFrameRate;
}

}  // namespace

int RunGame(const std::string& firstScene, ShellRenderer& renderer, Automation& automation,
            std::optional<double> runForSeconds, ScriptedPlayer* player, double timeScale, Tour* tour) {
    Engine::FrameLoop& loop = Engine::FrameLoop::Instance();
    loop.SetClock(std::make_shared<Engine::RealClock>());
    const Engine::Clock& clock = loop.GetClock();
    if (timeScale != 1.0) {
        Engine::Time::SetTimeScale(static_cast<float>(timeScale));
        Engine::Log::Info("game time runs " + std::to_string(timeScale) + " times the real clock");
    }
    // This only starts the load; the loop below finds out whether it failed.
    const std::shared_ptr<Engine::AsyncOperation> boot = Engine::SceneManager::LoadSceneAsync(firstScene);

    FramePacer pacer;
    int exitCode = 0;
    for (;;) {
        // One reading serves the whole turn, so the steps before and after the frame agree on
        // which screenshots are due.
        const double now = clock.Now();
        automation.BeforeFrame(now);
        if (player != nullptr) {
            player->BeforeFrame();
        }
        bool tourPicture = false;
        if (tour != nullptr) {
            tour->BeforeFrame();
            tourPicture = tour->PicturesThisFrame();
        }
        if (!renderer.HasWindow()) {
            // Must be set before RunFrame: without a window, drawing is skipped unless a picture
            // is wanted.
            renderer.SetDrawsThisFrame(automation.ScreenshotDue(now) || tourPicture);
        }
        loop.RunFrame();
        automation.AfterFrame(now, renderer);
        if (tour != nullptr) {
            tour->AfterFrame(renderer);
        }

        if (boot->isDone() && !boot->succeeded()) {
            Engine::Log::Error("cannot load the scene " + firstScene + ": " + boot->error());
            exitCode = 1;
            break;
        }
        if (renderer.closeRequested() || StopSignalReceived()) {
            break;
        }
        if (Engine::Application::IsQuitRequested()) {
            exitCode = Engine::Application::QuitExitCode();
            break;
        }
        if (player != nullptr && player->Finished()) {
            exitCode = player->Succeeded()          ? kExitOk
                       : player->BalancesDisagree() ? kExitBalances
                                                    : kExitStuck;
            break;
        }
        if (tour != nullptr && tour->Finished()) {
            exitCode = tour->Succeeded() ? kExitOk : kExitTourFailed;
            break;
        }
        if (runForSeconds && now >= *runForSeconds) {
            break;
        }
        pacer.WaitForNextFrame(FrameRate());
    }
    Engine::Application::NotifyQuitting();
    // A failed screenshot changes only a 0; a run that ended with another code keeps it.
    return exitCode == 0 && automation.failed() ? 1 : exitCode;
}

}  // namespace MovieQuiz
