// The withdraw page of the "me" tab against the local server, headless on the test world.
// BM_WithdrawListRefresh: one rebuild of the amount list (the server's amounts fetched,
// the rows built, the layout rebuilt a frame later); the counter frames_after_reply is the
// frames from the one in which the rows were built to the one in which the layout was
// rebuilt (target: at most 3). BM_LotterySpinFrame: one frame of the main screen while the
// wheel's chase light runs over it (target: 1 % of a 60 fps frame, 167 us); the light is
// started again whenever its four laps end.
#include <benchmark/benchmark.h>

#include "engine/core/FrameLoop.hpp"
#include "engine/platform/Application.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/Lottery.hpp"
#include "game/Movie/Redeem/RegularWithdraw.hpp"
#include "game/Movie/Redeem/UIWithDrawPage.hpp"
#include "game/Movie/SceneNames.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Server/ServerSettings.hpp"
#include "game/Movie/UI/CommonUIController.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using Movie::Redeem::UIWithDrawPage;
using Movie::Server::ServerManager;
using TestSupport::TestWorld;

TestSupport::TestWorldOptions WithServer() {
    TestSupport::TestWorldOptions options;
    options.server = true;
    return options;
}

bool ListReady() {
    const UIWithDrawPage* page = UIWithDrawPage::Find();
    return page != nullptr && page->regularWithdraw && page->regularWithdraw->IsListReady();
}

// Logs in, loads the main screen and shows the "me" tab; the page, or nullptr.
UIWithDrawPage* OpenWithdrawTab(TestWorld& world) {
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    ServerManager::Token().Reload();
    ServerManager::SetSettings(Movie::Server::LoadServerSettings(world.SettingsFile()));
    Engine::Task<bool> init = ServerManager::Initialize();
    world.Await(init);
    Engine::Task<bool> login = ServerManager::LoginAsync();
    if (!world.Await(login) || !login.Result()) {
        return nullptr;
    }
    OrlinFramework::UI::UIManager::Instance();
    if (!world.LoadScene(Movie::SceneNames::Game)) {
        return nullptr;
    }
    world.RunUntil([] { return Movie::UI::CommonUIController::Existing() != nullptr; }, 5, "the main screen");
    Movie::UI::CommonUIController::Existing()->OnToogleClick("MeView");
    if (!world.RunUntil(ListReady, 10, "the withdraw list")) {
        return nullptr;
    }
    world.RunFor(0.5);
    return UIWithDrawPage::Find();
}

void BM_WithdrawListRefresh(benchmark::State& state) {
    TestWorld world(WithServer());
    UIWithDrawPage* page = OpenWithdrawTab(world);
    if (page == nullptr) {
        state.SkipWithError("the withdraw page did not open");
        return;
    }
    Movie::Redeem::RegularWithdraw& list = *page->regularWithdraw;
    int worstFrames = 0;
    size_t rows = 0;
    for (auto _ : state) {
        list.refreshList();
        int framesAfterReply = -1;
        while (!list.IsListReady()) {
            world.RunFrames(1);
            if (framesAfterReply >= 0 || !list.uIWithDrawItems.empty()) {
                ++framesAfterReply;
            }
        }
        worstFrames = std::max(worstFrames, framesAfterReply);
        rows = list.uIWithDrawItems.size();
    }
    state.counters["frames_after_reply"] = worstFrames;
    state.counters["rows"] = static_cast<double>(rows);
    ServerManager::Token().SetValue("");
}
BENCHMARK(BM_WithdrawListRefresh)->Unit(benchmark::kMillisecond);

void BM_LotterySpinFrame(benchmark::State& state) {
    TestWorld world(WithServer());
    UIWithDrawPage* page = OpenWithdrawTab(world);
    if (page == nullptr) {
        state.SkipWithError("the withdraw page did not open");
        return;
    }
    page->openLottery();
    world.RunUntil([] { return TestWorld::FindPage<Movie::Lottery>() != nullptr; }, 5, "the wheel");
    Movie::Lottery* wheel = TestWorld::FindPage<Movie::Lottery>();
    if (wheel == nullptr) {
        state.SkipWithError("the wheel did not open");
        return;
    }
    world.RunFor(0.5);
    Engine::FrameLoop& loop = Engine::FrameLoop::Instance();
    Engine::Task<TurntableLevel> chase = wheel->LotteryAni(1, 1, 10);
    for (auto _ : state) {
        if (chase.IsCompleted()) {
            chase = wheel->LotteryAni(1, 1, 10);
        }
        loop.Step(TestWorld::kFrameSeconds);
    }
    state.counters["cells_lit"] = wheel->LitSteps();
    ServerManager::Token().SetValue("");
}
BENCHMARK(BM_LotterySpinFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
