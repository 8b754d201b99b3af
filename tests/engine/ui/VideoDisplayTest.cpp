/*
 * Exercises VideoDisplay with a real clip: where the picture is placed, when the poster is hidden
 * or shown, what a headless player leaves out, and opening by itself on activation. A display is
 * configured on an inactive object and then switched on, so it wakes with its fields already set.
 * Decoding runs on the player's own threads, so StepUntil alternates engine frames with short real
 * sleeps until a condition holds. The headless default is shared by the whole process, and the
 * fixture resets it after a test.
 */
#include "engine/ui/VideoDisplay.hpp"

#include <chrono>
#include <string>
#include <thread>

#include "engine/platform/VideoPlayer.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/UIRuntime.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

namespace UiTests {
namespace {

// The 160 x 90 test pattern (16:9).
std::string Clip() {
    return std::string(MQ_SOURCE_DIR) + "/tests/fixtures/media/clip.mp4";
}

class VideoDisplayTest : public UiTest {
protected:
    void TearDown() override {
        // Done here and not at the end of the headless test, because a failed ASSERT leaves the
        // test body early but still reaches TearDown.
        VideoPlayer::SetHeadlessDefault(false);
        UiTest::TearDown();
    }
    // A display of `size` (reference units) in the middle of a canvas, with a poster behind it.
    VideoDisplay& MakeDisplay(Vector2 size) {
        Canvas* canvas = MakeCanvas();
        // Created before the player under the same canvas, so the poster is the earlier sibling
        // and lies behind it.
        poster = SceneObject::Create("Poster", canvas->transform(), TransformKind::Rect);
        poster->rectTransform()->SetSizeDelta(size);
        poster->AddComponent<Image>()->SetColor({0, 0, 1, 1});
        SceneObject* object = SceneObject::Create("Player", canvas->transform(), TransformKind::Rect);
        object->rectTransform()->SetSizeDelta(size);
        object->SetActive(false);  // the fields are set before it wakes, as a template sets them
        auto* display = object->AddComponent<VideoDisplay>();
        display->audio = false;
        display->poster = poster;
        object->SetActive(true);
        return *display;
    }
    // Frames (with real time for the player's threads) until `done`.
    static bool StepUntil(const std::function<bool()>& done, double seconds = 10.0) {
        // The deadline is on the steady clock because the frame loop runs on a manual one, which
        // says nothing about how long the decoding threads have had.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < until) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asked once more, so a condition met by the very last frame still counts. A timeout
        // returns false and leaves the failing to the caller's ASSERT_TRUE.
        return done();
    }
    // Owned by the scene and replaced by MakeDisplay; it stays null in a test that builds its
    // display by hand.
    SceneObject* poster = nullptr;
};

TEST_F(VideoDisplayTest, TheClipIsDrawnAtItsAspectRatioInTheMiddleOfTheRectAndThePosterGivesWay) {
    struct Case {
        Vector2 size;
        // Relative to the rect's centre. Both sizes lead to the same picture: a width of 320
        // allows 320 x 9 / 16 = 180 in height, and a height of 180 allows 180 x 16 / 9 = 320 in
        // width.
        Rect picture;
    };
    // A square rect letterboxes the 16:9 clip top and bottom; a wide one pillarboxes it.
    for (const Case& c : {Case{{320, 320}, {-160, -90, 320, 180}}, Case{{640, 180}, {-160, -90, 320, 180}}}) {
        // Clears the canvas, player and poster of the previous case before MakeDisplay builds new
        // ones.
        SceneManager::ResetForTests();
        VideoDisplay& display = MakeDisplay(c.size);
        Step();
        ASSERT_NE(display.player(), nullptr);
        EXPECT_FALSE(display.player()->isHeadless());
        EXPECT_TRUE(poster->activeSelf()) << "no picture yet";
        display.player()->Open(Clip(), true);
        ASSERT_TRUE(StepUntil([&] { return display.player()->texture() != nullptr; })) << "no picture";
        // The texture may have appeared after the display's last update, so one more frame lets it
        // fit the picture and hide the poster.
        Step();
        const Rect fitted = display.PictureRect();
        EXPECT_FLOAT_EQ(fitted.x, c.picture.x);
        EXPECT_FLOAT_EQ(fitted.y, c.picture.y);
        EXPECT_FLOAT_EQ(fitted.width, c.picture.width);
        EXPECT_FLOAT_EQ(fitted.height, c.picture.height);
        EXPECT_FALSE(poster->activeSelf()) << "the poster is not drawn under the picture";

        // The frame shows the clip's colours in the middle and the clear colour outside.
        UIRuntime::Render();
        const RenderTarget* frame = Display::renderer()->Frame();
        ASSERT_NE(frame, nullptr);
        // Rows are stride pixels apart, which need not equal the width, so the middle pixel is at
        // 320 x stride + 180.
        const Pixel middle = frame->pixels[(kHeight / 2) * frame->stride + kWidth / 2];
        EXPECT_TRUE(middle.r > 16 || middle.g > 16 || middle.b > 16) << "the picture is drawn";

        display.player()->Close();
        Step(2);
        EXPECT_TRUE(poster->activeSelf()) << "without a picture the poster is back";
    }
}

TEST_F(VideoDisplayTest, AHeadlessDisplayDecodesTheClipButDrawsNothing) {
    // Set before the display exists, since this is a default for players yet to be created.
    VideoPlayer::SetHeadlessDefault(true);
    VideoDisplay& display = MakeDisplay({320, 180});
    Step();
    ASSERT_TRUE(display.player()->isHeadless());
    display.player()->Open(Clip(), true);
    // Waits for the clip to be open and not for a texture, because a headless display never offers
    // one.
    ASSERT_TRUE(StepUntil([&] { return display.player()->isOpened(); }));
    Step(10);
    EXPECT_TRUE(display.player()->isPlaying());
    EXPECT_EQ(display.mainTexture(), nullptr);
    EXPECT_TRUE(poster->activeSelf()) << "the poster stands in for the picture";
}

TEST_F(VideoDisplayTest, AutoOpenPlaysTheTemplatesClipWhenTheDisplayIsEnabled) {
    Canvas* canvas = MakeCanvas();
    SceneObject* object = SceneObject::Create("Player", canvas->transform(), TransformKind::Rect);
    object->SetActive(false);
    auto* display = object->AddComponent<VideoDisplay>();
    display->audio = false;
    // The address and the flag must be in place before SetActive(true), as enabling is what starts
    // the opening; no call to Open follows.
    display->url = Clip();
    display->autoOpen = true;
    object->SetActive(true);
    ASSERT_TRUE(StepUntil([&] { return display->player()->isPlaying(); }));
    EXPECT_EQ(display->player()->url(), Clip());
}

}  // namespace
}  // namespace UiTests
