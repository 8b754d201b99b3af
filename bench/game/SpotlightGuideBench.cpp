// A frame of the main screen under the challenge button's spotlight guide, drawn by the
// software renderer at 720 x 1280 and headless, beside the same screen without the guide
// and with a plain full-screen translucent layer instead: the mask's cost is the guide
// frame minus the plain frame, to compare with one full-screen blend (the layer frame
// minus the plain frame). Budget: a quarter of a 60 fps frame drawn, 1 % headless.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "game/Movie/Game/Guide/GuideTypes.hpp"
#include "game/Movie/SceneNames.hpp"
#include "game/Movie/UI/Common/UIGameGuide.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using Movie::Game::Guide::GuideDirection;
using Movie::Game::Guide::GuideObjectType;
using Movie::UI::Common::UIGameGuide;

enum class Over { Nothing, Guide, GuideWithoutMask, PlainLayer };

TestSupport::TestWorldOptions Options(bool pixels) {
    TestSupport::TestWorldOptions options;
    options.pixels = pixels;
    return options;
}

void SetUpScreen(TestSupport::TestWorld& world, Over over) {
    OrlinFramework::UI::UIManager::Instance();
    if (!world.LoadScene(Movie::SceneNames::Game)) {
        throw std::runtime_error("the game scene did not load");
    }
    world.RunFor(0.5);
    if (over == Over::Guide || over == Over::GuideWithoutMask) {
        auto open = UIGameGuide::Show(GuideObjectType::Challenge, GuideDirection::Left,
                                      "达成目标关卡即可获取对应的红包奖励，最高可获得100元", 2, false, {});
        if (!world.Await(open)) {
            throw std::runtime_error("the guide did not open");
        }
        world.RunFor(4.0);  // typed out, the hole on its target
        if (over == Over::GuideWithoutMask) {
            open.Result()->guideController->mask->SetEnabled(false);
        }
    } else if (over == Over::PlainLayer) {
        Engine::Canvas* canvas =
            OrlinFramework::UI::UIManager::Instance()->GetCanvas(OrlinFramework::UI::E_UILayer::Top);
        Engine::SceneObject* o =
            Engine::SceneObject::Create("Layer", canvas->transform(), Engine::TransformKind::Rect);
        o->rectTransform()->SetAnchorMin({0, 0});
        o->rectTransform()->SetAnchorMax({1, 1});
        o->rectTransform()->SetSizeDelta({0, 0});
        o->AddComponent<Engine::Image>()->SetColor({0.04f, 0.02f, 0.1f, 0.43f});
        world.RunFrames(10);
    }
}

void RunFrames(benchmark::State& state, bool pixels, Over over) {
    TestSupport::TestWorld world(Options(pixels));
    SetUpScreen(world, over);
    for (auto _ : state) {
        world.RunFrames(1);
    }
}

void BM_MainScreenFrameSoftware(benchmark::State& state) {
    RunFrames(state, true, Over::Nothing);
}
BENCHMARK(BM_MainScreenFrameSoftware)->Unit(benchmark::kMillisecond);

void BM_MainScreenWithFullScreenLayerFrameSoftware(benchmark::State& state) {
    RunFrames(state, true, Over::PlainLayer);
}
BENCHMARK(BM_MainScreenWithFullScreenLayerFrameSoftware)->Unit(benchmark::kMillisecond);

void BM_SpotlightGuideFrameSoftware(benchmark::State& state) {
    RunFrames(state, true, Over::Guide);
}
BENCHMARK(BM_SpotlightGuideFrameSoftware)->Unit(benchmark::kMillisecond);

// The guide's mascot, bubble, text and finger without the mask: the mask pass is the
// guide frame minus this one.
void BM_SpotlightGuideWithoutMaskFrameSoftware(benchmark::State& state) {
    RunFrames(state, true, Over::GuideWithoutMask);
}
BENCHMARK(BM_SpotlightGuideWithoutMaskFrameSoftware)->Unit(benchmark::kMillisecond);

void BM_SpotlightGuideFrameHeadless(benchmark::State& state) {
    RunFrames(state, false, Over::Guide);
}
BENCHMARK(BM_SpotlightGuideFrameHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace
