// One steady frame of the main screen on the quiz tab while the question's clip plays
// (looping, from the local server), for a logged-in player. Headless, the clip decodes
// without pictures; drawn, the software renderer draws the whole 720 x 1280 frame with
// the clip's newest picture each frame. The CPU column is the main thread's time, which
// leaves out the clip's decoder threads. Targets: headless within 1 % of a 60 fps frame
// (167 us), drawn within 25 % (4.2 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "engine/core/FrameLoop.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/VideoPlayer.hpp"
#include "engine/scene/FindObjects.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/SceneNames.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Server/ServerSettings.hpp"
#include "game/Movie/UIView/MovieView.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using Movie::Server::ServerManager;
using Movie::UIView::MovieView;

TestSupport::TestWorldOptions WithServer(bool pixels) {
    TestSupport::TestWorldOptions options;
    options.server = true;
    options.pixels = pixels;
    return options;
}

// state.range(0): 0 headless (nothing drawn), 1 drawn by the software renderer each frame.
void BM_QuizTabFrameWithClip(benchmark::State& state) {
    const bool pixels = state.range(0) != 0;
    TestSupport::TestWorld world(WithServer(pixels));
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    ServerManager::Token().Reload();
    ServerManager::SetSettings(Movie::Server::LoadServerSettings(world.SettingsFile()));
    Engine::Task<bool> init = ServerManager::Initialize();
    world.Await(init);
    Engine::Task<bool> login = ServerManager::LoginAsync();
    if (!world.Await(login) || login.IsFaulted() || !login.Result()) {
        state.SkipWithError("the login did not finish");
        return;
    }
    OrlinFramework::UI::UIManager::Instance();
    if (!world.LoadScene(Movie::SceneNames::Game)) {
        state.SkipWithError("the game scene did not load");
        return;
    }
    const bool playing = world.RunUntil(
        [] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const MovieView* view = Engine::FindObjectOfType<MovieView>();
            return view != nullptr && view->PlayState && view->AcceptsAnswer();
        },
        10, "the first question's clip");
    MovieView* view = Engine::FindObjectOfType<MovieView>();
    if (!playing || view == nullptr || view->MediaPlayer() == nullptr) {
        state.SkipWithError("the clip did not play");
        return;
    }
    Engine::VideoPlayer& player = *view->MediaPlayer();
    player.SetLooping(true);
    world.RunFor(1.0);  // past the answers' grow-in and the first refreshes
    const uint64_t picturesBefore = player.frameCount();
    Engine::FrameLoop& loop = Engine::FrameLoop::Instance();
    for (auto _ : state) {
        loop.Step(TestSupport::TestWorld::kFrameSeconds);
    }
    if (!player.isPlaying()) {
        state.SkipWithError("the clip stopped during the run");
    }
    state.counters["pictures"] = static_cast<double>(player.frameCount() - picturesBefore);
    ServerManager::Token().SetValue("");
}
BENCHMARK(BM_QuizTabFrameWithClip)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
