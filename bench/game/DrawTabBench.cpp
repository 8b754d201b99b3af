// One frame of the main screen on the draw tab with ten cards in its list, headless (no
// pixels: input, updates, layout) and drawn by the software renderer at 720 x 1280.
// Compare with the frame budget of 16.67 ms.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "engine/assets/Template.hpp"
#include "engine/scene/SceneObject.hpp"
#include "game/Config/CardItem.hpp"
#include "game/Config/ConfigManager.hpp"
#include "game/Movie/SceneNames.hpp"
#include "game/Movie/UIView/DrawView.hpp"
#include "game/Movie/UIView/ViewController.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

constexpr int kCards = 10;  // the empty list is the floor of the screen itself

void OpenDrawTabWithCards(TestSupport::TestWorld& world, int cards) {
    if (!world.LoadScene(Movie::SceneNames::Game)) {
        throw std::runtime_error("the game scene did not load");
    }
    world.Await(ConfigManager::Instance().Parse());
    auto* controller = Movie::UIView::ViewController::Existing();
    if (controller == nullptr) {
        throw std::runtime_error("no view controller");
    }
    controller->ShowView(Movie::UIView::ViewType::DrawType);
    world.RunFrames(10);
    auto* view =
        dynamic_cast<Movie::UIView::DrawView*>(controller->ViewOf(Movie::UIView::ViewType::DrawType));
    if (view == nullptr || view->cardPrefab == nullptr || view->scrollviewContent.Get() == nullptr) {
        throw std::runtime_error("no draw view");
    }
    // No server here: the list is filled as a reply of ten cards would fill it.
    view->loadingAnim.Get()->SetActive(false);
    for (int i = 0; i < cards; ++i) {
        const int id = 1 + i % 6;
        Engine::SceneObject* card = view->cardPrefab->Instantiate(view->scrollviewContent.Get());
        view->cardList.emplace_back(card);
        card->GetComponent<CardItem>()->Init(*ConfigManager::Instance().GetCardConfigInfo(id),
                                             view->cardSpriteList[static_cast<size_t>(id) - 1], i == 0,
                                             i == 0);
    }
    world.RunFrames(30);
}

void BM_DrawTabFrame(benchmark::State& state) {
    TestSupport::TestWorldOptions options;
    options.pixels = state.range(0) != 0;
    TestSupport::TestWorld world(options);
    OpenDrawTabWithCards(world, static_cast<int>(state.range(1)));
    for (auto _ : state) {
        world.RunFrames(1);
    }
}
BENCHMARK(BM_DrawTabFrame)
    ->ArgNames({"pixels", "cards"})
    ->Args({0, kCards})
    ->Args({1, kCards})
    ->Args({1, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
