// The page manager's two common paths, headless on the test world: re-opening a cached
// popup (no load: it leaves the hidden canvas and is created again) and closing it, and
// opening a page whose template is in memory but that is not cached (a copy of the
// template each time, ready after the loader's next frame).
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "game/Movie/UI/Common/UIToastPopup.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "tests/game/support/RecordingPage.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using OrlinFramework::UI::UIBasePage;
using OrlinFramework::UI::UIManager;

// A cached popup of the test templates.
constexpr const char* kCachedPopup = "Tests/Pages/CachedPopup";

UIBasePage& OpenAndWait(TestSupport::TestWorld& world, const std::string& path) {
    auto open = UIManager::Instance()->OpenUIAsync<UIBasePage>(path, nullptr, {});
    if (!world.Await(open) || !open.IsCompletedSuccessfully() || !open.Result()) {
        throw std::runtime_error("could not open " + path);
    }
    return *open.Result().Get();
}

void BM_OpenAndCloseCachedPopup(benchmark::State& state) {
    TestSupport::TestWorld world;
    GameTests::RegisterRecordingPage();  // the component of the test templates
    UIManager& manager = *UIManager::Instance();
    OpenAndWait(world, kCachedPopup).Close();
    for (auto _ : state) {
        auto open = manager.OpenUIAsync<UIBasePage>(kCachedPopup, nullptr, {});
        if (!open.IsCompletedSuccessfully()) {
            state.SkipWithError("a cached page should open at once");
            break;
        }
        open.Result()->Close();
    }
}
BENCHMARK(BM_OpenAndCloseCachedPopup)->Unit(benchmark::kMicrosecond);

void BM_OpenUncachedPageFromItsTemplate(benchmark::State& state) {
    TestSupport::TestWorld world;
    UIManager& manager = *UIManager::Instance();
    auto preload = manager.PreloadUI({Movie::UI::Common::UIToastPopup::kPath});
    world.Await(preload);
    for (auto _ : state) {
        // The toast is a singleton page: each open also closes the one before.
        auto open = manager.OpenUIAsync<UIBasePage>(Movie::UI::Common::UIToastPopup::kPath, nullptr, {});
        while (!open.IsCompleted()) {
            world.RunFrames(1);
        }
        if (!open.IsCompletedSuccessfully()) {
            state.SkipWithError("the toast did not open");
            break;
        }
    }
}
BENCHMARK(BM_OpenUncachedPageFromItsTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
