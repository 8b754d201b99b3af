// Per-frame costs of the engine's schedulers: pending and resuming delays, running
// tweens, and a watched property. Targets: a frame with 10,000 pending delays none
// due ≤ 0.05 ms; the frame where all 10,000 resume ≤ 5 ms; 1,000 running tweens
// ≤ 0.5 ms per frame; a property with 1,000 subscribers changing ≤ 0.1 ms.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Clock.hpp"
#include "engine/core/FrameLoop.hpp"
#include "engine/core/Log.hpp"
#include "engine/reactive/ReactiveProperty.hpp"
#include "engine/task/Delay.hpp"
#include "engine/task/TaskScheduler.hpp"
#include "engine/tween/Tween.hpp"

namespace Engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Installs a manual clock for one benchmark and clears what it left behind.
class ManualFrames {
public:
    ManualFrames() {
        Log::SetConsoleEnabled(false);
        FrameLoop::Instance().SetClock(std::make_shared<ManualClock>());
    }
    ~ManualFrames() {
        TaskScheduler::ResetForTests();
        Tween::ResetForTests();
        FrameLoop::Instance().SetClock(nullptr);
    }
    void Step(double dt = kFrame) { FrameLoop::Instance().Step(dt); }
};

void FrameWithPendingDelaysNoneDue(benchmark::State& state) {
    ManualFrames frames;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Delay(1e6 + i).Forget();
    }
    frames.Step();  // the delays enter their queue
    for (auto _ : state) {
        frames.Step();
    }
    state.counters["pending"] = static_cast<double>(TaskScheduler::PendingCount());
}
BENCHMARK(FrameWithPendingDelaysNoneDue)->Arg(10'000)->Unit(benchmark::kMicrosecond);

void FrameWhereAllDelaysResume(benchmark::State& state) {
    ManualFrames frames;
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < count; ++i) {
            Delay(0.001).Forget();
        }
        frames.Step(0.0);  // registered, none due yet
        state.ResumeTiming();
        frames.Step();
    }
    state.counters["left"] = static_cast<double>(TaskScheduler::PendingCount());
}
BENCHMARK(FrameWhereAllDelaysResume)->Arg(10'000)->Unit(benchmark::kMicrosecond);

void FrameWithRunningTweens(benchmark::State& state) {
    ManualFrames frames;
    const auto count = static_cast<size_t>(state.range(0));
    std::vector<float> values(count, 0.0f);
    for (size_t i = 0; i < count; ++i) {
        float* v = &values[i];
        Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 2.0)
            .SetEase(Ease::OutQuad)
            .SetLoops(-1, LoopType::Yoyo);
    }
    frames.Step();
    for (auto _ : state) {
        frames.Step();
    }
    benchmark::DoNotOptimize(values.data());
    state.counters["tweens"] = static_cast<double>(Tween::ActiveCount());
}
BENCHMARK(FrameWithRunningTweens)->Arg(1'000)->Unit(benchmark::kMicrosecond);

void PropertyChangeWithSubscribers(benchmark::State& state) {
    ReactiveProperty<int> property(0);
    std::vector<Subscription> subscriptions;
    int64_t sum = 0;
    for (int64_t i = 0; i < state.range(0); ++i) {
        subscriptions.push_back(property.Subscribe([&sum](int v) { sum += v; }));
    }
    int value = 0;
    for (auto _ : state) {
        property.SetValue(++value);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(PropertyChangeWithSubscribers)->Arg(1'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Engine
