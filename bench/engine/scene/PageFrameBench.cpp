// One frame of a typical page, headless: the Update walk of its components, running
// tweens, the transform recompute that a renderer would trigger by reading every
// rect's world corners, and the copying of a page from its template.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Clock.hpp"
#include "engine/core/FrameLoop.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Destroy.hpp"
#include "engine/scene/Instantiate.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/task/TaskScheduler.hpp"
#include "engine/tween/Tween.hpp"

namespace {

using Engine::RectTransform;
using Engine::SceneObject;
using Engine::TransformKind;

// A component with per-frame work of the size a page script has: reads a value.
class Ticker final : public Engine::Behaviour {
public:
    float seen = 0.0f;

protected:
    void Update() override { seen += transform()->localPosition().x; }
};

constexpr int kPanels = 10;
constexpr int kItemsPerPanel = 19;  // 1 root + 10 panels + 190 items ≈ 200 objects

// root (stretched) -> 10 panels (stretched rows) -> 19 items each (anchored cells).
SceneObject* BuildPage(std::vector<RectTransform*>& panels) {
    SceneObject* root = SceneObject::Create("Page", nullptr, TransformKind::Rect);
    root->rectTransform()->SetSizeDelta({720, 1280});
    for (int p = 0; p < kPanels; ++p) {
        SceneObject* panel = SceneObject::Create("Panel", root->transform(), TransformKind::Rect);
        RectTransform* rt = panel->rectTransform();
        rt->SetAnchorMin({0.0f, 1.0f - static_cast<float>(p + 1) / kPanels});
        rt->SetAnchorMax({1.0f, 1.0f - static_cast<float>(p) / kPanels});
        rt->SetSizeDelta({-20, -10});
        panel->AddComponent<Ticker>();
        panels.push_back(rt);
        for (int i = 0; i < kItemsPerPanel; ++i) {
            SceneObject* item = SceneObject::Create("Item", panel->transform(), TransformKind::Rect);
            RectTransform* irt = item->rectTransform();
            irt->SetAnchorMin({static_cast<float>(i) / kItemsPerPanel, 0.5f});
            irt->SetAnchorMax({static_cast<float>(i) / kItemsPerPanel, 0.5f});
            irt->SetSizeDelta({30, 30});
            item->AddComponent<Ticker>();
        }
    }
    return root;
}

void CollectRects(SceneObject* o, std::vector<RectTransform*>& out) {
    out.push_back(o->rectTransform());
    for (size_t i = 0; i < o->childCount(); ++i) {
        CollectRects(o->GetChild(i), out);
    }
}

struct PageFixture {
    PageFixture() {
        Engine::FrameLoop::Instance().SetClock(std::make_shared<Engine::ManualClock>());
        Engine::SceneManager::ResetForTests();
        root = BuildPage(panels);
        CollectRects(root, rects);
        for (RectTransform* panel : panels) {
            Engine::Tween::To([panel] { return panel->anchoredPosition(); },
                              [panel](Engine::Vector2 v) { panel->SetAnchoredPosition(v); },
                              Engine::Vector2{40, 0}, 1.0)
                .SetLoops(-1, Engine::LoopType::Yoyo)
                .SetLink(panel->DestroyToken());
        }
        Step();  // Start everything, start the tweens
    }
    ~PageFixture() {
        Engine::SceneManager::ResetForTests();
        Engine::TaskScheduler::ResetForTests();
    }
    static void Step() { Engine::FrameLoop::Instance().Step(1.0 / 60.0); }

    SceneObject* root = nullptr;
    std::vector<RectTransform*> panels;
    std::vector<RectTransform*> rects;
};

// The frame with a renderer's read of every world corner.
void BM_PageFrameWithCornerReads(benchmark::State& state) {
    PageFixture page;
    float sink = 0.0f;
    for (auto _ : state) {
        PageFixture::Step();
        for (RectTransform* rt : page.rects) {
            sink += rt->GetWorldCorners()[2].x;
        }
    }
    benchmark::DoNotOptimize(sink);
    state.counters["objects"] = static_cast<double>(page.rects.size());
}
BENCHMARK(BM_PageFrameWithCornerReads)->Unit(benchmark::kMicrosecond);

// The frame alone: Update walk, tweens, rect pushes; nothing reads world values.
void BM_PageFrameOnly(benchmark::State& state) {
    PageFixture page;
    for (auto _ : state) {
        PageFixture::Step();
    }
    state.counters["objects"] = static_cast<double>(page.rects.size());
}
BENCHMARK(BM_PageFrameOnly)->Unit(benchmark::kMicrosecond);

// An empty frame, for the floor of the frame loop and the other engine hooks.
void BM_EmptyFrame(benchmark::State& state) {
    Engine::FrameLoop::Instance().SetClock(std::make_shared<Engine::ManualClock>());
    Engine::SceneManager::ResetForTests();
    for (auto _ : state) {
        PageFixture::Step();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// Copying the whole page (what opening a page from a loaded template costs) and
// destroying the copy again.
void BM_InstantiatePage(benchmark::State& state) {
    Engine::FrameLoop::Instance().SetClock(std::make_shared<Engine::ManualClock>());
    Engine::SceneManager::ResetForTests();
    std::vector<RectTransform*> panels;
    SceneObject* original = BuildPage(panels);
    original->SetActive(false);
    for (auto _ : state) {
        SceneObject* copy = Engine::Instantiate(original);
        copy->SetActive(true);
        Engine::DestroyImmediate(copy);
    }
    Engine::SceneManager::ResetForTests();
}
BENCHMARK(BM_InstantiatePage)->Unit(benchmark::kMicrosecond);

}  // namespace
