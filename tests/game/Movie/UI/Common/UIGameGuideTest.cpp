/*
 * Tests the spotlight guide that darkens the main screen except for a hole over one control and
 * types a hint into a bubble beside it. The fixtures load the game scene first, because the
 * guide's placeholders are compared with real controls there. Opening a guide awaits its Show task
 * and runs one frame, and the waits in the tests count from that frame. They read the hole from
 * the mask's live material, touch the screen through simulated input and compare screenshots.
 * Tests that open several guides in turn let the previous one go first.
 */
#include "game/Movie/UI/Common/UIGameGuide.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/ImageCodec.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/Text.hpp"
#include "game/Movie/Game/Guide/GuideController.hpp"
#include "game/Movie/SceneNames.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using Movie::Game::Guide::GuideDirection;
using Movie::Game::Guide::GuideObjectType;
using Movie::UI::Common::UIGameGuide;
using TestSupport::Require;
using TestSupport::TestWorld;

constexpr const char* kChallengeText = "达成目标关卡即可获取对应的红包奖励，最高可获得100元";
// Wait, slide, grow: the spotlight starts and the text begins to type this long after
// the guide's first frame.
constexpr double kTypingStarts = 1.5;

// A spotlight guide over the main screen (no login: the main screen's refreshes fail
// quietly).
class UIGameGuideTest : public ::testing::Test {
protected:
    // The scene supplies the controls that lie under the guide's targets, such as the challenge
    // button that must receive a touch through the hole.
    void SetUp() override {
        OrlinFramework::UI::UIManager::Instance();
        ASSERT_TRUE(world.LoadScene(Movie::SceneNames::Game));
        world.RunFrames(2);
    }

    // Opens a guide and runs its first frame; `closed` counts the close action's runs.
    UIGameGuide& Open(GuideObjectType target, GuideDirection side, const std::string& text, float time,
                      bool autoClose) {
        Engine::Task<Engine::Ref<UIGameGuide>> open =
            UIGameGuide::Show(target, side, text, time, autoClose, [this] { ++closed; });
        // Show finishes asynchronously, so the page can be taken from the result only after the
        // await.
        EXPECT_TRUE(world.Await(open));
        world.RunFrames(1);
        return Require(open.Result().Get(), "the guide page");
    }
    // Returns the mask's own material by reference, so a test can read it again after running the
    // world and see the hole's current size.
    static const Engine::Material& Hole(const UIGameGuide& guide) {
        return Require(Require(guide.guideController.Get(), "the mask").mask->materialOverride().get(),
                       "the hole's material");
    }
    static Engine::Vector2 ScreenCenterOf(const char* path) {
        return Engine::Input::ScreenCenterOf(Require(TestWorld::Find(path), path).rectTransform());
    }
    // Press and release get a frame each, so the interface handles them as two separate events;
    // the move first puts the pointer over the spot.
    void TouchAt(Engine::Vector2 screen) {
        Engine::Input::SimulatePointerMove(screen);
        Engine::Input::SimulatePointerDown(screen);
        world.RunFrames(1);
        Engine::Input::SimulatePointerUp(screen);
        world.RunFrames(1);
    }

    TestWorld world;
    // Shared by the guides a test opens, so tests that loop over cases set it back to 0 before
    // opening the next one.
    int closed = 0;
};

// The placeholder inside the guide, not the button itself; kChallengeButton is the real control on
// the main screen beneath it.
constexpr const char* kHolePath = "UIRoot/Canvas_Top/UIGameGuide/steps/challenge";
constexpr const char* kChallengeButton = "Canvas/MainScreen/TopBar/HLayout/Challenge";

// The main screen at a phone or tablet shape (the canvases expand the 720 x 1280 design).
class UIGameGuideShapeTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        OrlinFramework::UI::UIManager::Instance();
        ASSERT_TRUE(world.LoadScene(Movie::SceneNames::Game));
        world.RunFrames(2);
    }
    // Static, since it runs while the world member is being initialised, before SetUp; GetParam is
    // already usable at that point.
    static TestSupport::TestWorldOptions Shape() {
        TestSupport::TestWorldOptions options;
        options.screenWidth = GetParam().first;
        options.screenHeight = GetParam().second;
        return options;
    }
    TestWorld world{Shape()};
};

TEST_P(UIGameGuideShapeTest, EveryPlaceholderLiesOverItsControlOfTheMainScreen) {
    struct Case {
        GuideObjectType target;
        const char* control;  // under Canvas/MainScreen
    };
    const std::vector<Case> cases{
        {GuideObjectType::Challenge, "TopBar/HLayout/Challenge"},
        {GuideObjectType::Sign, "TopBar/HLayout/Sign"},
        {GuideObjectType::Rank, "DownBar/TaskViewBtn"},
        {GuideObjectType::Movie, "DownBar/MovieViewBtn"},
        {GuideObjectType::RankSelf, "Views/TaskView/Content/Leaderboard/Mine/Row"},
    };
    const Engine::SceneObject& screen = Require(TestWorld::Find("Canvas/MainScreen"), "the main screen");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // The text and the close action are left empty because this test looks at positions alone.
        Engine::Task<Engine::Ref<UIGameGuide>> open =
            UIGameGuide::Show(c.target, GuideDirection::Left, "", 2, false, [] {});
        ASSERT_TRUE(world.Await(open));
        world.RunFrames(1);
        UIGameGuide& guide = Require(open.Result().Get(), "the guide page");
        // Stops here when the guide has no target, since the lines below take its centre.
        ASSERT_TRUE(guide.target) << UIGameGuide::TargetName(c.target);
        const Engine::RectTransform& control =
            Require(Require(screen.transform()->Find(c.control), c.control).sceneObject()->rectTransform());
        // Both centres are in screen coordinates, so controls on different canvases can be
        // compared. The 3 unit tolerance covers the centres; sizes are not compared.
        const Engine::Vector2 hole = Engine::Input::ScreenCenterOf(guide.target.Get());
        const Engine::Vector2 below = Engine::Input::ScreenCenterOf(&control);
        EXPECT_NEAR(hole.x, below.x, 3.0f);
        EXPECT_NEAR(hole.y, below.y, 3.0f);
        guide.Close();
        // Lets this guide go before the next case opens its own.
        world.RunFor(0.3);
    }
}

// Width over height is 0.5625 for the design shape, about 0.46 for the tall phone and 0.75 for the
// tablet, so the layout is tried both narrower and wider than designed.
INSTANTIATE_TEST_SUITE_P(PhonesAndTablets, UIGameGuideShapeTest,
                         ::testing::Values(std::pair{720, 1280}, std::pair{1080, 2340},
                                           std::pair{1536, 2048}));

TEST_F(UIGameGuideTest, TheHoleStartsFourTimesTheTargetsSizeOnItsCentreAndShrinksOntoItInHalfASecond) {
    UIGameGuide& guide = Open(GuideObjectType::Challenge, GuideDirection::Left, kChallengeText, 2, false);
    world.RunFor(kTypingStarts);
    // The placeholder: 96 x 104, its centre 250 left of the right edge and 75 below the top
    // of the 720 x 1280 canvas, whose centre is the origin.
    const Engine::Material& hole = Hole(guide);
    EXPECT_EQ(hole.shaderName(), "UI/SpotlightRect");
    const Engine::ShaderVector center = hole.GetVector("_Center");
    // 720 / 2 - 250 = 110 across and 1280 / 2 - 75 = 565 up from the canvas centre.
    EXPECT_NEAR(center.x, 110.0f, 0.01f);
    EXPECT_NEAR(center.y, 565.0f, 0.01f);
    // The sliders hold half extents: 96 / 2 = 48 and 104 / 2 = 52. Four times that gives a start
    // of 192 by 208.
    EXPECT_NEAR(hole.GetFloat("_SliderX"), 4 * 48.0f, 0.5f);
    EXPECT_NEAR(hole.GetFloat("_SliderY"), 4 * 52.0f, 0.5f);
    world.RunFor(0.25);
    // Halfway from 192 to 48 is 120, or 2.5 times 48. The limits of 105.6 and 134.4 leave room for
    // frame timing but reject a hole that jumps or has barely moved.
    const float halfway = hole.GetFloat("_SliderX");
    EXPECT_GT(halfway, 48.0f * 2.2f);
    EXPECT_LT(halfway, 48.0f * 2.8f);
    world.RunFor(0.3);
    // 0.55 s after the start the shrink is over, and the size must be the target's half extent
    // itself rather than a value close to it.
    EXPECT_FLOAT_EQ(hole.GetFloat("_SliderX"), 48.0f);
    EXPECT_FLOAT_EQ(hole.GetFloat("_SliderY"), 52.0f);
    world.RunFor(1.0);
    EXPECT_FLOAT_EQ(hole.GetFloat("_SliderX"), 48.0f) << "the hole stays on the target";
}

TEST_F(UIGameGuideTest, TheTextTypesItselfIntoTheBubbleOfTheChosenSide) {
    struct Case {
        GuideDirection side;
        const char* shown;
    };
    for (const Case& c : {Case{GuideDirection::Left, "leftTip"}, Case{GuideDirection::Right, "rightTip"}}) {
        UIGameGuide& guide = Open(GuideObjectType::Movie, c.side, "点击返回答题页面", 0.75f, false);
        const std::string root = "UIRoot/Canvas_Top/UIGameGuide/";
        // The bubble of the side that was not chosen, which has to stay hidden.
        const Engine::Transform& other =
            Require(c.side == GuideDirection::Left ? guide.rightTip.Get() : guide.leftTip.Get());
        EXPECT_FALSE(other.sceneObject()->activeSelf()) << c.shown;
        const auto& text =
            Require(Require(TestWorld::Find(root + c.shown + "/popup/text")).GetComponent<Engine::Text>());
        // 0.1 s into a typing time of 0.75 s there must be some text but not the whole of it. The
        // 0.7 s further down bring the total to 0.8 s, just past the end.
        world.RunFor(kTypingStarts + 0.1);
        EXPECT_FALSE(text.text().empty());
        EXPECT_NE(text.text(), "点击返回答题页面") << "still typing";
        world.RunFor(0.7);
        EXPECT_EQ(text.text(), "点击返回答题页面");
        const float bubbleX = Require(TestWorld::Find(root + c.shown + "/popup")).transform()->localScale().x;
        EXPECT_FLOAT_EQ(bubbleX, c.side == GuideDirection::Right ? -1.0f : 1.0f) << "mirrored on the right";
        // The next case looks its text up by path, so this guide must be gone by then or the
        // lookup could find the old page.
        guide.Close();
        world.RunFor(0.5);
    }
}

TEST_F(UIGameGuideTest, WithAutoCloseAnyTouchClosesItWithoutOnlyAReleaseInsideTheHole) {
    struct Case {
        bool autoClose;
        bool insideHole;
        bool closes;
    };
    // Without auto-close the place of the touch decides: outside is ignored, inside closes. With
    // auto-close the touch is made outside, where the other mode would ignore it.
    const std::vector<Case> cases{{true, false, true}, {false, false, false}, {false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "auto-close " << c.autoClose << ", inside the hole " << c.insideHole);
        // A case that leaves the guide open closes it by hand at its end, so the count starts
        // afresh here.
        closed = 0;
        UIGameGuide& guide =
            Open(GuideObjectType::Challenge, GuideDirection::Left, kChallengeText, 2, c.autoClose);
        // 2.1 s after the first frame the hole has shrunk to its final size, and the 5 s of the
        // automatic close are still far off, so a close can be put down to the touch.
        world.RunFor(kTypingStarts + 0.6);
        TouchAt(c.insideHole ? ScreenCenterOf(kHolePath) : Engine::Vector2{200, 300});
        // The flag is set within the frames of the touch, while the close action and the removal
        // of the page follow during the next 0.3 s.
        EXPECT_EQ(guide.isClose, c.closes);
        world.RunFor(0.3);
        EXPECT_EQ(closed, c.closes ? 1 : 0) << "the close action runs once the guide has closed";
        EXPECT_EQ(TestWorld::FindPage<UIGameGuide>() == nullptr, c.closes);
        // The reference may be used only while the guide is still open; in the other cases its
        // page has already gone.
        if (!c.closes) {
            guide.Close();
            world.RunFor(0.3);
        }
    }
}

TEST_F(UIGameGuideTest, ATouchInsideTheHoleReachesTheControlBelowAndOneOutsideDoesNot) {
    Open(GuideObjectType::Challenge, GuideDirection::Left, kChallengeText, 2, false);
    world.RunFor(kTypingStarts + 0.6);
    int clicks = 0;
    // Declared after clicks, so the connection is dropped before the counter its handler refers
    // to.
    Engine::ScopedConnection counting(
        Require(Require(TestWorld::Find(kChallengeButton)).GetComponent<Engine::Button>())
            .onClick.Connect([&clicks] { ++clicks; }));
    // Just outside the hole, on the coin counter: the mask takes the touch.
    TouchAt(ScreenCenterOf("Canvas/MainScreen/TopBar/Coin"));
    EXPECT_EQ(clicks, 0);
    // The touch inside comes last because it also closes the guide, which would leave no mask to
    // test the outside touch against.
    TouchAt(ScreenCenterOf(kHolePath));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIGameGuideTest,
       AnAutoClosingGuideClosesFiveSecondsAfterItsFirstFrameForTypingTimesTwoAndOnePointTwo) {
    // The same 5 s must hold for both typing times, which shows that the delay does not stretch
    // with the text. The checks at 4.9 s and 5.1 s bracket it.
    for (const float time : {2.0f, 1.2f}) {
        SCOPED_TRACE(testing::Message() << "typing time " << time);
        closed = 0;
        UIGameGuide& guide =
            Open(GuideObjectType::RankSelf, GuideDirection::Left, "恭喜,当前排名第3", time, true);
        world.RunFor(4.9);
        EXPECT_FALSE(guide.isClose);
        world.RunFor(0.2);
        EXPECT_TRUE(guide.isClose);
        world.RunFor(0.3);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(TestWorld::FindPage<UIGameGuide>(), nullptr);
    }
}

TEST_F(UIGameGuideTest, AGuideWithoutAutoCloseWaitsForTheTouch) {
    UIGameGuide& guide = Open(GuideObjectType::Sign, GuideDirection::Left, "每天登陆打卡", 2, false);
    // 12 s is more than twice the delay after which an auto-closing guide goes.
    world.RunFor(12);
    EXPECT_FALSE(guide.isClose);
    EXPECT_EQ(closed, 0);
}

TEST_F(UIGameGuideTest, TheChallengeGuideOverTheMainScreenDarkensAllButTheButton) {
    const std::filesystem::path before = world.DataDir() / "main-screen.png";
    // Has to be taken before the guide opens, as it is the reference for the pixels compared
    // below.
    world.Screenshot(before);
    Open(GuideObjectType::Challenge, GuideDirection::Left, kChallengeText, 2, false);
    // 4 s in total: typing starts at 1.5 s and takes 2 s, so at 3.5 s both the hole and the text
    // have come to rest.
    world.RunFor(kTypingStarts + 2.5);
    const std::filesystem::path shot = world.DataDir() / "challenge-guide.png";
    world.Screenshot(shot);
    // Optional: with the variable set, the picture is also copied into that directory, which must
    // exist, replacing an earlier copy.
    if (const char* keep = std::getenv("MQ_KEEP_SCREENSHOTS")) {
        std::filesystem::copy_file(shot, std::filesystem::path(keep) / shot.filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    const auto plain = Engine::LoadImageFile(before.string());
    const auto guided = Engine::LoadImageFile(shot.string());
    // Pixels from the top-left: the challenge icon (inside the hole, left of the finger),
    // the coin counter and the settings icon (outside).
    const Engine::Pixel iconBefore = plain->GetPixel(450, 45);
    const Engine::Pixel iconAfter = guided->GetPixel(450, 45);
    EXPECT_EQ(iconAfter, iconBefore) << "the hole shows the button as it is";
    for (const auto& [x, y] : {std::pair{300, 75}, std::pair{662, 58}}) {
        const Engine::Pixel a = plain->GetPixel(x, y);
        const Engine::Pixel b = guided->GetPixel(x, y);
        // The channel sum must drop below 70 percent, so a sum of 600 has to end under 420. The
        // sampled points must not be black, as 0 is not less than 0.
        EXPECT_LT(b.r + b.g + b.b, (a.r + a.g + a.b) * 0.7) << "darkened at " << x << ", " << y;
    }
}

}  // namespace
