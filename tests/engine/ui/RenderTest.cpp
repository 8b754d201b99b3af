/*
 * Renders small pages and checks the resulting pixels: shapes, gradients, text, masks, fading and
 * partial fills. Tests build a canvas, call Step to draw a frame, and read it through
 * PixelAtReference, whose coordinates have their origin at the page's centre and y pointing up. A
 * property changed after a Step shows only after the next one. The last test swaps the display's
 * renderer and expects the same pixels from both.
 */
#include <cstdlib>

#include "engine/render/TextRasterizer.hpp"
#include "engine/render/WindowRenderer.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/Text.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

namespace UiTests {
namespace {

// What the frame shows where nothing has been drawn.
constexpr Pixel kBlack{0, 0, 0, 255};

class RenderTest : public UiTest {
protected:
    // A panel, a circle, a ring and a Chinese title: the shapes the game's pages use.
    void BuildPage() {
        // The panel covers x -200 to 200 and y -50 to 250, and the title y 350 to 450. The sample
        // points in the tests are derived from these numbers, so moving a shape means moving its
        // samples.
        Canvas* canvas = MakeCanvas();
        Image* panel = MakeImage("Panel", canvas->transform(), {0, 100}, {400, 300}, Color::White());
        panel->SetShape(ShapeKind::RoundedRectangle);
        panel->SetCornerRadius(60);
        panel->SetGradient({1, 0, 0, 1}, {0, 0, 1, 1});
        Image* circle = MakeImage("Circle", canvas->transform(), {200, -300}, {160, 160}, {0, 1, 0, 1});
        circle->SetShape(ShapeKind::Circle);
        Image* ring = MakeImage("Ring", canvas->transform(), {-200, -300}, {160, 160}, {1, 1, 0, 1});
        ring->SetShape(ShapeKind::Circle);
        ring->SetOutlineWidth(16);
        RectTransform* title = MakeRect("Title", canvas->transform(), {0, 400}, {600, 100});
        auto* text = title->sceneObject()->AddComponent<Text>();
        text->SetText("恭喜获得现金红包");
        text->SetFontSize(60);
        text->SetColor(Color::White());
        text->SetAlignment(TextAnchor::MiddleCenter);
    }

    // Counts bright samples in a box given by its centre and size, one every 2 reference units.
    // All three channels must pass 128, so the page's red, blue, green and yellow do not count as
    // ink.
    static int InkIn(float cx, float cy, float w, float h) {
        int ink = 0;
        for (float y = cy - h / 2; y < cy + h / 2; y += 2) {
            for (float x = cx - w / 2; x < cx + w / 2; x += 2) {
                const Pixel p = PixelAtReference(x, y);
                ink += (p.r > 128 && p.g > 128 && p.b > 128) ? 1 : 0;
            }
        }
        return ink;
    }
};

TEST_F(RenderTest, ShapesDrawWithTheirColoursAndCornersStayClear) {
    BuildPage();
    Step();
    // Gradient: red at the top of the panel, blue at the bottom, a blend between.
    const Pixel top = PixelAtReference(0, 240);
    const Pixel bottom = PixelAtReference(0, -40);
    EXPECT_GT(top.r, 200);
    EXPECT_LT(top.b, 60);
    EXPECT_GT(bottom.b, 200);
    EXPECT_LT(bottom.r, 60);
    // The rounded corner is cut: the panel's bounding corner shows the background.
    EXPECT_EQ(PixelAtReference(-198, 248), kBlack);
    // The corner's arc is centred at (-140, 190) with radius 60. This point is about 14 from that
    // centre and so inside, while the one above is about 82 away and cut off.
    EXPECT_NE(PixelAtReference(-150, 200), kBlack);
    // Disc: filled centre, empty bounding-box corner.
    EXPECT_EQ(PixelAtReference(200, -300), (Pixel{0, 255, 0, 255}));
    // The disc's radius is 80, and this point is about 107 from its centre.
    EXPECT_EQ(PixelAtReference(200 - 76, -300 + 76), kBlack);
    // Ring: hollow centre, coloured band.
    EXPECT_EQ(PixelAtReference(-200, -300), kBlack);
    // An outline of 16 on a radius of 80 leaves a band from 64 to 80, so 72 is its middle.
    EXPECT_EQ(PixelAtReference(-200, -300 + 72), (Pixel{255, 255, 0, 255}));
}

TEST_F(RenderTest, ChineseTitleDrawsGlyphsInsideItsRect) {
    BuildPage();
    Step();
    const int ink = InkIn(0, 400, 600, 100);
    EXPECT_GT(ink, 200);
    EXPECT_EQ(InkIn(0, 520, 600, 40), 0);  // nothing spills above the title
}

TEST_F(RenderTest, UnchangedTextsAreServedFromTheCacheEveryFrame) {
    BuildPage();
    Step();
    // The first frame has rasterized the title, so resetting here leaves only the later frames in
    // the counts.
    TextRasterizer::Instance().ResetStats();
    Step(10);
    const TextCacheStats stats = TextRasterizer::Instance().Stats();
    EXPECT_EQ(stats.misses, 0u);
    // One text over ten frames gives ten lookups. Another Text in BuildPage would change this
    // number.
    EXPECT_EQ(stats.hits, 10u);
    EXPECT_EQ(stats.glyphsRasterized, 0u);
}

TEST_F(RenderTest, MasksClipAndCanvasGroupsFade) {
    Canvas* canvas = MakeCanvas();
    RectTransform* viewport = MakeRect("Viewport", canvas->transform(), {0, 0}, {200, 200});
    viewport->sceneObject()->AddComponent<RectMask2D>();
    MakeImage("Big", viewport, {0, 0}, {600, 600}, {1, 1, 1, 1});
    Image* faded = MakeImage("Faded", canvas->transform(), {0, -400}, {200, 200}, {1, 1, 1, 1});
    faded->sceneObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Step();
    EXPECT_EQ(PixelAtReference(0, 0), (Pixel{255, 255, 255, 255}));
    // The mask ends at x 100 and the image at 300, so at 150 only clipping can explain black.
    EXPECT_EQ(PixelAtReference(150, 0), kBlack);  // outside the mask
    // White at alpha 0.5 over black comes to about 128, with room for rounding.
    EXPECT_NEAR(PixelAtReference(0, -400).r, 128, 2);
}

TEST_F(RenderTest, RadialFillShowsThePartFromItsOrigin) {
    Canvas* canvas = MakeCanvas();
    Image* fill = MakeImage("Fill", canvas->transform(), {0, 0}, {400, 400}, {1, 1, 1, 1});
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Radial360);
    fill->SetFillOrigin(2);  // top
    fill->SetFillClockwise(true);
    // A quarter turn clockwise from the top covers twelve to three o'clock, the top-right quarter.
    fill->SetFillAmount(0.25f);
    Step();
    EXPECT_NE(PixelAtReference(100, 150), kBlack);  // top-right quarter
    EXPECT_EQ(PixelAtReference(-100, 150), kBlack);
    EXPECT_EQ(PixelAtReference(100, -150), kBlack);
    // Three quarters of a turn leave only the top-left quarter empty.
    fill->SetFillAmount(0.75f);
    Step();
    EXPECT_NE(PixelAtReference(-100, -150), kBlack);
    EXPECT_EQ(PixelAtReference(-100, 150), kBlack);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    // The origin's meaning depends on the fill method: 2 was the top for the radial fill, while 0
    // is the left edge here, so half the width fills the left side.
    fill->SetFillOrigin(0);
    fill->SetFillAmount(0.5f);
    Step();
    EXPECT_NE(PixelAtReference(-100, 0), kBlack);
    EXPECT_EQ(PixelAtReference(100, 0), kBlack);
}

TEST_F(RenderTest, SoftwareAndWindowDisplaysShowTheSamePage) {
    // The dummy driver lets SDL run without a screen. The final 0 keeps a value already set in the
    // environment, and the call must come before the window renderer is created.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    BuildPage();
    Step();
    const RenderTarget* soft = Display::renderer()->Frame();
    // The pixels are copied because replacing the renderer below may end the life of the frame
    // that soft points to.
    std::vector<Pixel> first;
    for (int y = 0; y < soft->height; ++y) {
        first.insert(first.end(), soft->Row(y), soft->Row(y) + soft->width);
    }
    WindowRenderer::Options options;
    options.frameWidth = kWidth;
    options.frameHeight = kHeight;
    // Window and frame have the same size, so no scaling can alter the pixels.
    options.windowWidth = kWidth;
    options.windowHeight = kHeight;
    Display::SetRenderer(std::make_unique<WindowRenderer>(options));
    Step();
    const RenderTarget* win = Display::renderer()->Frame();
    std::vector<Pixel> second;
    for (int y = 0; y < win->height; ++y) {
        second.insert(second.end(), win->Row(y), win->Row(y) + win->width);
    }
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace UiTests
