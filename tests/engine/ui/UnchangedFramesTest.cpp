// A window whose screen does not change is neither drawn nor presented again; anything
// that changes shows in the very next frame.
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/render/Graphics.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/render/WindowRenderer.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

namespace UiTests {
namespace {

// Swaps the plain software renderer for a window renderer with the same frame size and builds one
// target for the kinds of change tested below: a rounded panel, a badge with its own material, a
// text and a raw image, all under one canvas group.
class UnchangedFramesTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The last argument, 0, keeps a driver already chosen in the environment. SDL reads the
        // variable when its video part starts, so it is set before the window renderer is built.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        WindowRenderer::Options options;
        options.frameWidth = kWidth;
        options.frameHeight = kHeight;
        options.windowWidth = kWidth;
        options.windowHeight = kHeight;
        auto window = std::make_unique<WindowRenderer>(options);
        // The raw pointer is taken before the move. Display owns the renderer from then on, so
        // m_window is valid until TearDown releases it.
        m_window = window.get();
        Display::SetRenderer(std::move(window));

        Canvas* canvas = MakeCanvas();
        m_group = canvas->sceneObject()->AddComponent<CanvasGroup>();
        m_panel = MakeImage("Panel", canvas->transform(), {0, 100}, {400, 300}, {0.2f, 0.4f, 0.8f, 1});
        m_panel->SetShape(ShapeKind::RoundedRectangle);
        m_panel->SetCornerRadius(40);
        m_badge = MakeImage("Badge", canvas->transform(), {200, -300}, {160, 160}, {1, 0.5f, 0, 1});
        RectTransform* title = MakeRect("Title", canvas->transform(), {0, 400}, {600, 100});
        m_text = title->sceneObject()->AddComponent<Text>();
        m_text->SetText("今日答题");
        m_text->SetFontSize(48);
        m_text->SetColor(Color::White());
        RectTransform* picture = MakeRect("Picture", canvas->transform(), {-200, -300}, {64, 64});
        m_raw = picture->sceneObject()->AddComponent<RawImage>();
        m_texture = std::make_shared<Texture2D>(8, 8);
        // 8 x 8 = 64 white pixels, so turning the one at (3, 3) red later is a real difference in
        // the picture.
        m_texture->SetPixels32(std::vector<Pixel>(64, Pixel{255, 255, 255, 255}));
        m_texture->Apply();
        m_raw->SetTexture(m_texture);
        // The fixture keeps its own reference, which lets a test change the badge's look through
        // the material without calling the Image.
        m_material = std::make_shared<Material>("UI/Default");
        m_badge->SetMaterial(m_material);
    }

    std::vector<Pixel> Frame() const {
        const RenderTarget* f = m_window->Frame();
        std::vector<Pixel> pixels;
        for (int y = 0; y < f->height; ++y) {
            // Copies width pixels from the start of a row, so padding between rows never enters a
            // comparison, and the copy stays as it was when later frames are drawn.
            pixels.insert(pixels.end(), f->Row(y), f->Row(y) + f->width);
        }
        return pixels;
    }

    WindowRenderer* m_window = nullptr;
    CanvasGroup* m_group = nullptr;
    Image* m_panel = nullptr;
    Image* m_badge = nullptr;
    Text* m_text = nullptr;
    RawImage* m_raw = nullptr;
    std::shared_ptr<Texture2D> m_texture;
    std::shared_ptr<Material> m_material;
};

TEST_F(UnchangedFramesTest, AStillScreenIsNeitherDrawnNorPresentedAgain) {
    // The first frame is drawn before the baselines are read; the five after it must add nothing
    // to either counter.
    Step();
    const uint64_t presented = m_window->presentedFrames();
    const auto fragments = Graphics::GetCounters().fragments;
    const std::vector<Pixel> shown = Frame();
    Step(5);
    EXPECT_EQ(m_window->presentedFrames(), presented);
    EXPECT_EQ(Graphics::GetCounters().fragments, fragments);
    EXPECT_EQ(Frame(), shown);
}

TEST_F(UnchangedFramesTest, EveryKindOfChangeShowsInTheNextFrame) {
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes pile up on one scene, so their order counts: the badge is switched on again
    // before its material changes, as a hidden badge would show no difference.
    const Change changes[] = {
        {"a colour",
         [&] {
             m_panel->SetColor({0.9f, 0.1f, 0.1f, 1});
         }},
        {"a position",
         [&] {
             m_badge->rectTransform()->SetAnchoredPosition({180, -280});
         }},
        {"an object switched off", [&] { m_badge->sceneObject()->SetActive(false); }},
        {"an object switched on", [&] { m_badge->sceneObject()->SetActive(true); }},
        {"a text", [&] { m_text->SetText("明日答题"); }},
        {"texture pixels",
         [&] {
             m_texture->SetPixel(3, 3, Pixel{255, 0, 0, 255});
             m_texture->Apply();
         }},
        {"a material property",
         [&] {
             m_material->SetColor(Color{0.5f, 1, 0.5f, 1});
         }},
        {"a group's alpha", [&] { m_group->alpha = 0.5f; }},
    };
    Step();
    for (const Change& change : changes) {
        const std::vector<Pixel> before = Frame();
        const uint64_t presented = m_window->presentedFrames();
        change.apply();
        Step();
        // Exactly one more: a missed change leaves the count as it was, and a redundant present
        // pushes it too high.
        EXPECT_EQ(m_window->presentedFrames(), presented + 1) << change.what;
        EXPECT_NE(Frame(), before) << change.what;
        Step(2);  // and then it is still again
        EXPECT_EQ(m_window->presentedFrames(), presented + 1) << change.what;
    }
}

TEST_F(UnchangedFramesTest, AResizedFrameIsDrawnAgainAtItsNewSize) {
    Step(2);
    const uint64_t presented = m_window->presentedFrames();
    m_window->ResizeFrame(kWidth / 2, kHeight / 2);
    // Frame and camera are resized together so that both work with 180 x 320; the base TearDown
    // puts the camera's size back.
    Camera::SetScreenSize(kWidth / 2, kHeight / 2);
    Step();
    EXPECT_EQ(m_window->presentedFrames(), presented + 1);
    // At a quarter of the reference size the panel's centre, 100 units up, lies 25 rows above the
    // middle: column 90, row 160 - 25 = 135.
    EXPECT_NE(FramePixel(kWidth / 4, kHeight / 4 - 25),
              (Pixel{0, 0, 0, 0}));  // drawn, not the cleared buffer
    Step();
    EXPECT_EQ(m_window->presentedFrames(), presented + 1);
}

}  // namespace
}  // namespace UiTests
