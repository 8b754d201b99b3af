// Scratching on the software renderer: one stroke segment (the move of one frame) into an
// area's texture, and the read-back of an area's scratched share (a copy with its mip
// chain, the 1 x 1 level read). Sizes are layout units at the 720 x 1280 reference size:
// the whole reference screen, the symbol grid (560 x 360) and the prize field (560 x 170)
// of the scratch page; the radius is the game's (about 43 units).
#include <benchmark/benchmark.h>

#include "engine/render/Graphics.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/ScratchShaders.hpp"
#include "engine/render/Texture2D.hpp"

namespace {

void BM_ScratchStrokeSegment(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    Engine::RenderTexture area(w, h);
    area.Clear({0, 0, 0, 0});
    Engine::Material brush(Engine::kScratchBrush);
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    brush.SetFloat("_HoleRadius", 43.0f / static_cast<float>(h));
    brush.SetFloat("_Aspect", aspect);
    // A 24-unit move per frame, walking across the area and back.
    const float step = 24.0f / static_cast<float>(w);
    float u = 0.1f;
    float dir = 1.0f;
    for (auto _ : state) {
        const float next = u + dir * step;
        brush.SetFloat("_LastHoleCenterX", u);
        brush.SetFloat("_LastHoleCenterY", 0.5f);
        brush.SetFloat("_HoleCenterX", next);
        brush.SetFloat("_HoleCenterY", 0.52f);
        Engine::Graphics::Blit(nullptr, area, &brush, Engine::kScratchStrokePass,
                               Engine::ScratchStrokeBounds(area, brush));
        u = next;
        if (u > 0.9f || u < 0.1f) {
            dir = -dir;
        }
    }
    benchmark::DoNotOptimize(area.Data());
}
BENCHMARK(BM_ScratchStrokeSegment)
    ->Args({720, 1280})
    ->Args({560, 360})
    ->Args({560, 170})
    ->Unit(benchmark::kMicrosecond);

void BM_ScratchProgressReadBack(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    Engine::RenderTexture area(w, h);
    area.Clear({0, 0, 0, 0});
    Engine::Material brush(Engine::kScratchBrush);
    brush.SetFloat("_HoleRadius", 0.25f);
    brush.SetFloat("_Aspect", static_cast<float>(w) / static_cast<float>(h));
    brush.SetFloat("_LastHoleCenterY", 0.75f);
    brush.SetFloat("_HoleCenterX", 1.0f);
    brush.SetFloat("_HoleCenterY", 0.75f);
    Engine::Graphics::Blit(nullptr, area, &brush, Engine::kScratchStrokePass);
    float scratched = 0;
    for (auto _ : state) {
        Engine::Texture2D copy(w, h, true);
        copy.ReadPixels(area, {0, 0, w, h}, 0, 0);
        copy.Apply(true);
        scratched = copy.GetPixel(0, 0, copy.mipmapCount() - 1).a / 255.0f;
        benchmark::DoNotOptimize(scratched);
    }
    state.counters["scratched"] = scratched;
}
BENCHMARK(BM_ScratchProgressReadBack)
    ->Args({560, 360})
    ->Args({560, 170})
    ->Args({720, 1280})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
