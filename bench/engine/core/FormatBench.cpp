// Text formatting as the money displays use it.

#include <benchmark/benchmark.h>

#include "engine/core/Format.hpp"

namespace Engine {
namespace {

void FormatMoney(benchmark::State& state) {
    float yuan = 0.0f;
    for (auto _ : state) {
        // Starts at 0.01 and climbs, so the timing covers changing amounts rather than a single
        // one.
        yuan += 0.01f;
        benchmark::DoNotOptimize(Format("{0:0.00}元", yuan));
    }
}
BENCHMARK(FormatMoney);

void FormatCountdown(benchmark::State& state) {
    int seconds = 0;
    for (auto _ : state) {
        ++seconds;
        // Minutes wrap at 60: 3661 seconds give 1 and 1, shown as 01:01.
        benchmark::DoNotOptimize(Format("{0:D2}:{1:D2}", seconds / 60 % 60, seconds % 60));
    }
}
BENCHMARK(FormatCountdown);

}  // namespace
}  // namespace Engine
