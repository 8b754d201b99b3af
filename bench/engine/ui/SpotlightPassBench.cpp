// The spotlight mask's pass over a whole 720 x 1280 opaque frame, beside one plain
// full-screen blend of the same colour by the default UI shader: the mask should cost no
// more than the blend it replaces. Both draw the same quad into the same frame.
#include <benchmark/benchmark.h>

#include "engine/render/Graphics.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/SpotlightShaders.hpp"

namespace {

using namespace Engine;

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// A full-frame quad whose local space is the canvas's: origin in the middle, y up.
Mesh FullFrameQuad() {
    Mesh mesh;
    const Pixel tint{10, 6, 24, 110};
    auto corner = [&](float x, float y) {
        Vertex v;
        v.x = x;
        v.y = y;
        v.color = tint;
        v.worldX = x;
        v.worldY = y;
        v.localX = x - kWidth / 2.0f;
        v.localY = kHeight / 2.0f - y;
        return v;
    };
    mesh.AddQuad(corner(0, 0), corner(kWidth, 0), corner(kWidth, kHeight), corner(0, kHeight));
    return mesh;
}

void DrawOver(benchmark::State& state, const Material& material) {
    RenderTexture frame(kWidth, kHeight);
    frame.Clear(Pixel{40, 30, 90, 255});
    const Mesh mesh = FullFrameQuad();
    const Graphics::MeshOutline outline = Graphics::FindOutline(mesh);
    for (auto _ : state) {
        Graphics::DrawMesh(frame.Target(), mesh, outline, material);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void BM_FullScreenBlend(benchmark::State& state) {
    const Material plain("UI/Default");
    DrawOver(state, plain);
}
BENCHMARK(BM_FullScreenBlend)->Unit(benchmark::kMillisecond);

void BM_SpotlightRectPass(benchmark::State& state) {
    Material mask(SpotlightShaders::kRect);
    mask.SetVector("_Center", {110, 565, 0, 0});  // the challenge button of the main screen
    mask.SetFloat("_SliderX", 48);
    mask.SetFloat("_SliderY", 52);
    DrawOver(state, mask);
}
BENCHMARK(BM_SpotlightRectPass)->Unit(benchmark::kMillisecond);

void BM_SpotlightCirclePass(benchmark::State& state) {
    Material mask(SpotlightShaders::kCircle);
    mask.SetVector("_Center", {0, -100, 0, 0});
    mask.SetFloat("_Slider", 220);
    DrawOver(state, mask);
}
BENCHMARK(BM_SpotlightCirclePass)->Unit(benchmark::kMillisecond);

}  // namespace
