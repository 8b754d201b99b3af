// One frame of the start scene while the loading page runs, headless on the test world:
// the bar's animation step, the login sequence waiting for it (logged in against the
// local server before the timing starts), layout and the scene's components. Target: a
// headless frame within 1 ms (the drawn row is for comparison). The bar is set back below its hold point now
// and then, so that it keeps moving and the hand-over to the game scene never comes.
#include <benchmark/benchmark.h>

#include "engine/core/FrameLoop.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Application.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/SceneNames.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Server/ServerSettings.hpp"
#include "game/Movie/UILoading.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using Movie::UILoading;
using Movie::Server::ServerManager;

TestSupport::TestWorldOptions WithServer(bool pixels) {
    TestSupport::TestWorldOptions options;
    options.server = true;
    options.pixels = pixels;
    return options;
}

// state.range(0): 0 headless (nothing drawn), 1 drawn by the software renderer each frame.
void BM_LoadingPageFrame(benchmark::State& state) {
    TestSupport::TestWorld world(WithServer(state.range(0) != 0));
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    ServerManager::Token().Reload();
    ServerManager::SetSettings(Movie::Server::LoadServerSettings(world.SettingsFile()));
    Movie::LocalStorage::IsPrivacyAgree().SetValue(true);
    if (!world.LoadScene(Movie::SceneNames::Start)) {
        state.SkipWithError("the start scene did not load");
        return;
    }
    UILoading* page = TestSupport::TestWorld::FindPage<UILoading>();
    const bool loggedIn = world.RunUntil(
        [&] {
            if (page->Progress() > 0.5f) {
                page->Progress(0.0f);
            }
            return world.LoggedContaining(Engine::LogType::Warning, "======= 加载配置完成");
        },
        10, "the login");
    if (!loggedIn) {
        state.SkipWithError("the login did not finish");
        return;
    }
    Engine::FrameLoop& loop = Engine::FrameLoop::Instance();
    for (auto _ : state) {
        if (page->Progress() > 0.9f) {
            page->Progress(0.0f);
        }
        loop.Step(TestSupport::TestWorld::kFrameSeconds);
    }
    if (Engine::SceneManager::GetActiveScene().name() != Movie::SceneNames::Start) {
        state.SkipWithError("the page handed over during the run");
    }
    ServerManager::Token().SetValue("");
}
BENCHMARK(BM_LoadingPageFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
