// A headless frame of the game scene with and without the floating red-packet bubble on
// the quiz tab: the difference is what the bubble costs a frame (its move and the
// engine's walk over it). Compare the two in one run.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "engine/scene/SceneObject.hpp"
#include "game/Movie/Redeem/RedeemController.hpp"
#include "game/Movie/SceneNames.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using TestSupport::TestWorld;

void StartGameScene(TestWorld& world, bool withBubble) {
    if (!world.LoadScene(Movie::SceneNames::Game)) {
        throw std::runtime_error("the game scene did not load");
    }
    world.RunFor(1.0);  // the main screen's first frames are behind
    if (!withBubble) {
        return;
    }
    Engine::SceneObject* content = TestWorld::Find("Canvas/MainScreen/Views/MovieView/Content");
    Movie::Redeem::RedeemController* redeem = Movie::Redeem::RedeemController::Instance();
    if (content == nullptr || redeem == nullptr) {
        throw std::runtime_error("no quiz content or reward module");
    }
    auto create = redeem->CreateRedPocketItem(content->transform());
    if (!world.Await(create) || !create.Result()) {
        throw std::runtime_error("the bubble was not made");
    }
    world.RunFor(2.0);  // risen and moving
}

void RunFrames(benchmark::State& state, bool withBubble) {
    TestWorld world;
    StartGameScene(world, withBubble);
    for (auto _ : state) {
        world.RunFrames(1);
    }
}

void BM_GameSceneFrame(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond);

void BM_GameSceneFrameWithMovingRedPacket(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_GameSceneFrameWithMovingRedPacket)->Unit(benchmark::kMicrosecond);

}  // namespace
