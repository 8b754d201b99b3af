// A frame whose first draw is an opaque background over all of it is not cleared first;
// the pixels must be those of a cleared frame all the same.
#include <functional>
#include <random>
#include <vector>

#include "engine/render/RenderTexture.hpp"
#include "engine/ui/UIRenderer.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

namespace UiTests {
namespace {

class OpaqueBackgroundTest : public UiTest {};

// Each case draws the same scene twice: over random pixels with a clear colour passed to DrawUI,
// and over a texture cleared beforehand with none passed. Any leftover that shines through makes
// the two differ.
TEST_F(OpaqueBackgroundTest, AFrameDrawnOverLeftoversEqualsOneDrawnOverAClearedFrame) {
    struct Case {
        const char* what;
        Vector2 size;  // of the background, in reference units (the frame is 720 x 1280)
        Color colour;
        bool gradient;
    };
    // The first three backgrounds hide all that lies beneath. The last two do not: 718 of 720
    // leaves one reference unit open at each side, and alpha 0.5 lets the old pixels through, so
    // there the clear colour must show.
    const Case cases[] = {
        {"opaque, the whole frame", {720, 1280}, {0.3f, 0.6f, 0.9f, 1}, false},
        {"opaque gradient, the whole frame", {720, 1280}, {1, 1, 1, 1}, true},
        {"opaque, larger than the frame", {800, 1400}, {0.9f, 0.2f, 0.1f, 1}, false},
        {"opaque, a pixel short", {718, 1280}, {0.3f, 0.6f, 0.9f, 1}, false},
        {"translucent, the whole frame", {720, 1280}, {0.3f, 0.6f, 0.9f, 0.5f}, false},
    };
    // A fixed seed gives the same leftovers on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    const Pixel clear{10, 20, 30, 255};
    for (const Case& c : cases) {
        // Without the reset, canvases from earlier cases would be drawn along with this one.
        SceneManager::ResetForTests();
        Canvas* canvas = MakeCanvas();
        Image* background = MakeImage("Background", canvas->transform(), {0, 0}, c.size, c.colour);
        if (c.gradient) {
            background->SetGradient({0.95f, 0.35f, 0.3f, 1}, {0.98f, 0.75f, 0.4f, 1});
        }
        MakeImage("Card", canvas->transform(), {0, 100}, {300, 200}, {1, 1, 1, 0.6f});
        Step();

        RenderTexture leftovers(kWidth, kHeight);
        RenderTexture cleared(kWidth, kHeight);
        cleared.Clear(clear);
        RenderTarget dirty = leftovers.Target();
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // Alpha is random too, so leftovers may be translucent as well as wrongly
                // coloured.
                dirty.Row(y)[x] = {static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
                                   static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng())};
            }
        }
        DrawUI(CollectUIDrawLists(kWidth, kHeight), leftovers.Target(), &clear);
        DrawUI(CollectUIDrawLists(kWidth, kHeight), cleared.Target(), nullptr);
        // Counting first gives one failure per case, named by c.what, instead of one for each
        // pixel.
        int differing = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                differing += leftovers.GetPixel(x, y) == cleared.GetPixel(x, y) ? 0 : 1;
            }
        }
        EXPECT_EQ(differing, 0) << c.what;
    }
}

}  // namespace
}  // namespace UiTests
