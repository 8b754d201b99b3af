// From a tap on the right answer to the success popup's first frame, on the game scene
// against the local game server: the screen refreshes the counters (one round trip),
// then opens the popup from its preloaded template. Beside it the same round trip alone.
// Compare: frames_after_reply (frames from the reply to the popup's first frame, target
// <= 2) and the time per tap against the bare round trip.
#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>

#include "engine/core/FrameLoop.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/WebRequest.hpp"
#include "engine/scene/FindObjects.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Input.hpp"
#include "game/Config/ConfigManager.hpp"
#include "game/Movie/SceneNames.hpp"
#include "game/Movie/Server/QuizRecords.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Server/ServerSettings.hpp"
#include "game/Movie/UI/Common/UIGameSuccessPopup.hpp"
#include "game/Movie/UIView/MovieView.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "game/SDKBridge/Bridge.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using Movie::Server::ServerManager;
using Movie::UI::Common::UIGameSuccessPopup;
using Movie::UIView::MovieView;

struct World {
    World() : world(Options()) {
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
        ServerManager::Token().Reload();
        ServerManager::Token().SetValue("");
        SDKBridge::Bridge::Instance();
        ServerManager::SetSettings(Movie::Server::LoadServerSettings(world.SettingsFile()));
        Require(world.Await(ServerManager::Initialize()), "the clock");
        Require(world.Await(ServerManager::LoginAsync()), "the login");
        Require(world.Await(ConfigManager::Instance().Parse()), "the reward tiers");
        auto& manager = *OrlinFramework::UI::UIManager::Instance();
        Require(world.Await(manager.PreloadUI({UIGameSuccessPopup::kPath})), "the popup's template");
        Require(world.LoadScene(Movie::SceneNames::Game), "the game scene");
        Require(
            world.RunUntil([this] { return View() != nullptr && View()->AcceptsAnswer(); }, 20.0, "answers"),
            "the answer buttons");
    }
    static TestSupport::TestWorldOptions Options() {
        TestSupport::TestWorldOptions options;
        options.server = true;
        return options;
    }
    static void Require(bool ok, const char* what) {
        if (!ok) {
            throw std::runtime_error(std::string("bench setup: ") + what);
        }
    }
    static MovieView* View() {
        for (MovieView* view : Engine::FindObjectsOfType<MovieView>()) {
            return view;
        }
        return nullptr;
    }
    static UIGameSuccessPopup* Popup() {
        for (UIGameSuccessPopup* page : Engine::FindObjectsOfType<UIGameSuccessPopup>()) {
            return page;
        }
        return nullptr;
    }

    TestSupport::TestWorld world;
};

// A frame as the app runs it between replies: idle until the network has news.
void Frame() {
    Engine::FrameLoop::Instance().RunFrame();
    Engine::WebRequest::WaitForNetwork(1.0 / 60.0);
}

void BM_RightAnswerTapToSuccessPopupFirstFrame(benchmark::State& state) {
    World w;  // each benchmark makes its own, outside the timed loop
    int64_t framesAfterReply = 0;
    int64_t taps = 0;
    int replies = 0;
    Engine::ScopedConnection onReply = ServerManager::onResponse.Connect([&](bool) { ++replies; });
    for (auto _ : state) {
        MovieView* found = World::View();
        if (found == nullptr) {
            state.SkipWithError("the quiz screen went");
            break;
        }
        MovieView& view = *found;
        Engine::Button* right = view.AnswerButtons[static_cast<size_t>(view.RightAnswerPos)].Get();
        replies = 0;
        Engine::Input::TapCenterOf(right->sceneObject()->rectTransform());
        int afterReply = 0;
        // The popup's first frame is the one in which its Start ran (its reward is priced).
        for (;;) {
            const UIGameSuccessPopup* popup = World::Popup();
            if (popup != nullptr && popup->Reward() != 0) {
                break;
            }
            if (replies > 0) {
                ++afterReply;  // a frame after the one that took the reply
            }
            Frame();
        }
        framesAfterReply += afterReply;
        ++taps;
        state.PauseTiming();
        if (UIGameSuccessPopup* popup = World::Popup()) {
            popup->Close();
        }
        view.RestartQuestion();
        w.world.RunFrames(3);
        state.ResumeTiming();
    }
    state.counters["frames_after_reply"] = benchmark::Counter(
        static_cast<double>(framesAfterReply) / static_cast<double>(std::max<int64_t>(1, taps)));
}
BENCHMARK(BM_RightAnswerTapToSuccessPopupFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_CounterRefreshRoundTrip(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        auto refresh = ServerManager::AnswerInfoPost();
        while (!refresh.IsCompleted()) {
            Frame();
        }
    }
}
BENCHMARK(BM_CounterRefreshRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
