// Opening the test clip up to its first picture, from a file, with software rendering
// (the player's own set-up and teardown included).
#include <benchmark/benchmark.h>

#include "engine/core/FrameLoop.hpp"
#include "engine/platform/VideoPlayer.hpp"

namespace {

void BM_VideoOpenToFirstPicture(benchmark::State& state) {
    const std::string clip = std::string(MQ_SOURCE_DIR) + "/tests/fixtures/media/clip.mp4";
    auto& loop = Engine::FrameLoop::Instance();
    for (auto _ : state) {
        Engine::VideoPlayer player(Engine::VideoPlayer::Options{false, false});
        player.Open(clip, true);
        while (player.frameCount() == 0 && player.state() != Engine::VideoPlayer::State::Failed) {
            loop.RunFrame();
        }
        if (player.frameCount() == 0) {
            state.SkipWithError(player.error().c_str());
            return;
        }
    }
}
BENCHMARK(BM_VideoOpenToFirstPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
