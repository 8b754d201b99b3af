/*
 * Drives the scratch cover of an opened card with simulated pointer strokes and checks both the
 * measured progress and the pixels of its texture. Progress is the share still covered: it starts
 * at 1 and falls as the player scratches. It is measured when a touch ends, which is also when
 * OnProgressChange fires, so a test has to lift the finger before it reads a new value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/RenderTexture.hpp"
#include "tests/game/Movie/Draw/DrawTabFixture.hpp"

namespace {

using DrawTesting::DrawTabTest;
using Movie::Draw::CardScratcher;
using TestSupport::Require;

class CardScratcherTest : public DrawTabTest {
public:
    // Opens card 1 and returns its symbol area. The draw is scripted before the page opens because
    // the outcome is decided on opening, and the frames run afterwards let the page settle before
    // a stroke uses its rect.
    CardScratcher& OpenedGrid() {
        OpenDrawTab();
        Script({0.0f});
        View().OpenScratchPage(*ConfigManager::Instance().GetCardConfigInfo(1), false);
        World().RunFrames(2);
        return Require(Page().normalScratcher.Get());
    }
};

TEST_F(CardScratcherTest, AFullWidthStrokeOverTheUpperHalfLeavesHalfTheAreaCovered) {
    CardScratcher& grid = OpenedGrid();
    grid.scratchRadius = 0.25f;  // in heights of the area: the stroke is half the area high
    std::vector<float> reported;
    Engine::ScopedConnection listen(grid.OnProgressChange.Connect([&](float p) { reported.push_back(p); }));
    // The stroke is centred at 0.75 of the height with a radius of 0.25, so it spans 0.5 to 1.0,
    // the upper half. It starts and ends outside the area so that its ends leave no uncovered
    // corners.
    Stroke(grid, {-0.1f, 0.75f}, {1.1f, 0.75f});
    ASSERT_EQ(reported.size(), 1u) << "measured once, when the touch ended";
    EXPECT_NEAR(grid.Progress(), 0.5f, 0.02f);
    EXPECT_EQ(reported.front(), grid.Progress());
    const Engine::RenderTexture& texture = Require(grid.Texture());
    // Pixel rows count from the top, unlike the stroke coordinates: height / 8 lies in the upper
    // half. Alpha 255 marks a scratched pixel and 0 a covered one.
    EXPECT_EQ(texture.GetPixel(texture.width() / 2, texture.height() / 8).a, 255) << "upper half scratched";
    EXPECT_EQ(texture.GetPixel(texture.width() / 2, texture.height() * 7 / 8).a, 0) << "lower half covered";
}

TEST_F(CardScratcherTest, ProgressIsMeasuredOnlyWhenATouchEndsAndClearCoversTheAreaAgain) {
    CardScratcher& grid = OpenedGrid();
    int measured = 0;
    int started = 0;
    Engine::ScopedConnection listen(grid.OnProgressChange.Connect([&](float) { ++measured; }));
    Engine::ScopedConnection start(grid.OnScratchStart.Connect([&] { ++started; }));
    const Engine::RectTransform& mask = Require(grid.mask.Get());
    const Engine::Vector2 centre = Engine::Input::ScreenCenterOf(&mask);
    Engine::Input::SimulatePointerDown(centre);
    World().RunFrames(1);
    // Each move is followed by a frame, so the drag is handled in ten separate steps and a
    // measurement made per move would show up in the count.
    for (int i = 0; i < 10; ++i) {
        Engine::Input::SimulatePointerMove({centre.x + 10.0f * static_cast<float>(i), centre.y});
        World().RunFrames(1);
    }
    EXPECT_EQ(measured, 0) << "nothing is read back while the finger is down";
    EXPECT_EQ(grid.Progress(), 1.0f);
    EXPECT_EQ(started, 1);
    Engine::Input::SimulatePointerUp(centre);
    World().RunFrames(2);
    EXPECT_EQ(measured, 1);
    EXPECT_LT(grid.Progress(), 1.0f);

    grid.Clear();
    EXPECT_EQ(grid.Progress(), 1.0f);
    const Engine::RenderTexture& texture = Require(grid.Texture());
    // Samples every seventh pixel in both directions, which covers the whole texture without
    // reading all of it.
    for (int y = 0; y < texture.height(); y += 7) {
        for (int x = 0; x < texture.width(); x += 7) {
            ASSERT_EQ(texture.GetPixel(x, y).a, 0) << x << "," << y;
        }
    }
    Stroke(grid, {0.2f, 0.5f}, {0.3f, 0.5f});
    EXPECT_EQ(started, 2) << "after a clear the next first touch starts again";
}

TEST_F(CardScratcherTest, ATouchOutsideTheAreaPaintsNothingOnIt) {
    CardScratcher& grid = OpenedGrid();
    Stroke(grid, {0.1f, 1.6f}, {0.9f, 1.6f});  // well above the area
    EXPECT_EQ(grid.Progress(), 1.0f);
}

}  // namespace
