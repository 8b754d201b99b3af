/*
 * Checks the toast from several sides: its message and lifetime, its replacement by a newer toast,
 * touches passing through it, its drawn pixels, and its place relative to the loading page. The
 * fixture tests find the toast through the page lookup and advance simulated time to either side
 * of its two seconds. The pixel and layout tests build their own worlds, because they need
 * rendering or a particular screen size. Positions come in two systems here: screen coordinates
 * grow upwards, while frame rows are counted from the top.
 */
#include "game/Movie/UI/Common/UIToastPopup.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/render/Renderer.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/RectTransformUtility.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Display.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Input.hpp"
#include "game/Movie/SceneNames.hpp"
#include "game/Movie/UILoading.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "tests/game/support/RecordingPage.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using Movie::UI::Common::UIToastPopup;

class UIToastPopupTest : public ::testing::Test {
protected:
    static UIToastPopup* Showing() { return TestSupport::TestWorld::FindPage<UIToastPopup>(); }
    // Separate markers for a missing toast and a missing label tell the two failures apart, and
    // neither can be mistaken for an empty message.
    static std::string Message() {
        UIToastPopup* toast = Showing();
        if (toast == nullptr) {
            return "<no toast>";
        }
        const Engine::Text* label = toast->MessageLbl.Get();
        return label != nullptr ? label->text() : "<no label>";
    }

    TestSupport::TestWorld world;
};

TEST_F(UIToastPopupTest, ShowsTheMessageBelowTheMiddleOfThePopupCanvasForTwoSeconds) {
    UIToastPopup::Show("视频加载错误!");
    ASSERT_TRUE(world.RunUntil([] { return Showing() != nullptr; }, 1.0, "the toast"));
    UIToastPopup* toast = Showing();
    EXPECT_EQ(Message(), "视频加载错误!");
    EXPECT_EQ(toast->sceneObject()->parent()->name(), "Canvas_Popup");
    EXPECT_TRUE(OrlinFramework::UI::UIManager::Instance()->PopupStack().empty()) << "a toast pauses no popup";
    // The middle of the screen is at 360, 640 and y grows upwards, so a place 200 below the middle
    // is y 440. The accepted range of 380 to 640 leaves room for a slide that is still under way.
    const Engine::Vector2 centre =
        Engine::Input::ScreenCenterOf(toast->sceneObject()->Find("Content")->rectTransform());
    EXPECT_LT(centre.y, 640) << "below the middle of the screen (it slides up to 200 below)";
    EXPECT_GT(centre.y, 640 - 260);
    EXPECT_NEAR(centre.x, 360, 1);

    // The two waits bracket the lifetime: still showing after 1.8 seconds, gone after 2.1.
    world.RunFor(1.8);
    EXPECT_NE(Showing(), nullptr);
    world.RunFor(0.3);
    EXPECT_EQ(Showing(), nullptr);
}

TEST_F(UIToastPopupTest, ANewToastReplacesTheOneShowingAndKeepsItsOwnTwoSeconds) {
    UIToastPopup::Show("first");
    world.RunFor(1.0);
    UIToastPopup::Show("second");
    world.RunFrames(3);
    EXPECT_EQ(Message(), "second");
    // Counts the toast objects themselves, because the page lookup returns one toast and would not
    // reveal a second one left behind.
    EXPECT_EQ(Engine::FindObjectsOfType<UIToastPopup>().size(), 1u);
    // The first toast's two seconds run out about 1.0 second after the second one appeared, so at
    // 1.5 seconds a leftover timer would already have closed it. The further 0.6 brings the second
    // to 2.1 seconds, past its own end.
    world.RunFor(1.5);
    EXPECT_EQ(Message(), "second") << "the first toast's timer does not close the second";
    world.RunFor(0.6);
    EXPECT_EQ(Showing(), nullptr);
}

TEST_F(UIToastPopupTest, AnEmptyOrNonTextMessageShowsAnEmptyToast) {
    // An empty text, a number and no argument at all. They are handed to UIManager directly, which
    // lets a value that is not text reach the page.
    for (Engine::Args args : {Engine::Args{std::string()}, Engine::Args{42}, Engine::Args{}}) {
        auto open = OrlinFramework::UI::UIManager::Instance()->OpenUIAsync<UIToastPopup>(UIToastPopup::kPath,
                                                                                         nullptr, args);
        ASSERT_TRUE(world.Await(open));
        EXPECT_EQ(Message(), "");
    }
}

TEST_F(UIToastPopupTest, TheToastLetsTouchesThroughToThePopupBelow) {
    GameTests::RegisterRecordingPage();
    auto popup = OrlinFramework::UI::UIManager::Instance()->OpenUIAsync<GameTests::RecordingPage>(
        "Tests/Pages/PopupA", nullptr, {});
    ASSERT_TRUE(world.Await(popup));
    UIToastPopup::Show("已复制");
    ASSERT_TRUE(world.RunUntil([] { return Showing() != nullptr; }, 1.0, "the toast"));
    // Lets the slide move on before the toast's centre is used as the touch point.
    world.RunFor(0.3);
    // The ray goes through the centre of the toast's own panel, where it would be hit if it took
    // touches.
    const auto hits = Engine::EventSystem::current().RaycastAll(
        Engine::Input::ScreenCenterOf(Showing()->sceneObject()->Find("Content")->rectTransform()));
    for (const auto& hit : hits) {
        EXPECT_FALSE(hit.gameObject->IsChildOf(Showing()->sceneObject())) << hit.gameObject->name();
    }
}

}  // namespace

namespace {

// Brightness of a frame pixel (0..765), y counted from the top of the frame.
int Brightness(int x, int y) {
    const Engine::Pixel p = Engine::Display::renderer()->Frame()->Row(y)[x];
    return p.r + p.g + p.b;
}

TEST(UIToastPopupLooksTest, TheToastDrawsWhiteTextOnADarkPanelBelowTheMiddle) {
    TestSupport::TestWorldOptions options;
    options.pixels = true;
    TestSupport::TestWorld world(options);
    // The clear colour belongs to Display and not to this world, so it is kept here and put back
    // at the end.
    const Engine::Color clear = Engine::Display::clearColor();
    Engine::Display::SetClearColor({0.5f, 0.5f, 0.5f, 1});  // a mid grey behind, so dark and light both show
    UIToastPopup::Show("视频加载错误!");
    world.RunFor(0.5);
    world.Screenshot(world.DataDir() / "toast.png");
    EXPECT_TRUE(std::filesystem::exists(world.DataDir() / "toast.png"));

    // The panel is centred 200 units below the middle of the 720 x 1280 frame.
    const int centreY = 640 + 200;
    // Column 80 is near the panel's left side, clear of the text. The grey background adds up to
    // about 3 x 128 = 384, so the limits of 150 and 300 separate panel from background.
    EXPECT_LT(Brightness(360 - 280, centreY), 150) << "dark panel";
    EXPECT_GT(Brightness(360 - 280, centreY - 100), 300) << "the grey background above it";
    // Where the strokes of the letters fall is not known, so the brightest pixel of a block of 300
    // by 31 around the centre is taken. More than 700 of 765 means nearly white, which the grey
    // background cannot reach.
    int brightest = 0;
    for (int x = 360 - 150; x < 360 + 150; ++x) {
        for (int y = centreY - 15; y <= centreY + 15; ++y) {
            brightest = std::max(brightest, Brightness(x, y));
        }
    }
    EXPECT_GT(brightest, 700) << "white text";
    Engine::Display::SetClearColor(clear);
}

// A login retry toasts over the loading page: at every screen shape the toast must leave
// the bar and its caption readable.
TEST(UIToastPopupLayoutTest, TheToastLeavesTheLoadingPagesBarAndCaptionClearAtEveryScreenShape) {
    struct ScreenRect {
        float left, bottom, right, top;
    };
    auto screenRect = [](const Engine::SceneObject* object) {
        const Engine::RectTransform* rect = object->rectTransform();
        const Engine::Canvas* canvas = rect->GetComponentInParent<Engine::Canvas>();
        const Engine::Camera* camera = canvas != nullptr ? canvas->eventCamera() : nullptr;
        const auto corners = rect->GetWorldCorners();
        // Two opposite corners are enough for an upright box, and min and max put its edges in
        // order whichever corner comes first.
        const Engine::Vector2 a = Engine::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
        const Engine::Vector2 b = Engine::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
        return ScreenRect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    };
    // The height is about 1.78, 2.17 and 1.33 times the width, so an ordinary, a tall and a squat
    // screen are covered.
    for (auto [width, height] : {std::pair{720, 1280}, std::pair{1080, 2340}, std::pair{1536, 2048}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        TestSupport::TestWorldOptions options;
        options.screenWidth = width;
        options.screenHeight = height;
        TestSupport::TestWorld world(options);
        ASSERT_TRUE(world.LoadScene(Movie::SceneNames::Start));
        // The longest of the login toasts, so that a wider panel is also checked.
        UIToastPopup::Show("获取用户数据失败，尝试第4次重试");
        world.RunFor(0.5);
        const auto* toast = TestSupport::TestWorld::FindPage<UIToastPopup>();
        ASSERT_NE(toast, nullptr);
        const ScreenRect panel = screenRect(toast->sceneObject()->Find("Content"));
        const auto* loading = TestSupport::TestWorld::FindPage<Movie::UILoading>();
        ASSERT_NE(loading, nullptr);
        for (const char* part : {"Caption", "Bar"}) {
            const Engine::SceneObject* object = loading->sceneObject()->Find(part);
            ASSERT_NE(object, nullptr) << part;
            const ScreenRect covered = screenRect(object);
            // Two boxes are apart when one lies wholly above, below, left or right of the other.
            // Edges that just touch count as apart: a panel whose bottom is 300 clears a bar whose
            // top is 300.
            const bool apart = panel.bottom >= covered.top || panel.top <= covered.bottom ||
                               panel.right <= covered.left || panel.left >= covered.right;
            EXPECT_TRUE(apart) << part << " is under the toast";
        }
    }
}

}  // namespace
