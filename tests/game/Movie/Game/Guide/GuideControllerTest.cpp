/*
 * Places a dimming mask over two controls and checks where its hole goes, how it moves and which
 * touches count. The first fixture builds the canvas, the controls and a mask that carries both
 * shapes and their controller; its tests call Guide and read the result back from the material on
 * the mask's image. The second fixture adds child steps and a panel on the same mask object, so
 * events sent to the panel end up as hole positions. Mask objects are built switched off and
 * activated when complete, and frames must run before state that changes over time is read.
 */
#include "game/Movie/Game/Guide/GuideController.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/Material.hpp"
#include "engine/render/SpotlightShaders.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Input.hpp"
#include "game/Movie/Game/Guide/NoviceGuidePanel.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using Movie::Game::Guide::CircleGuide;
using Movie::Game::Guide::GuideController;
using Movie::Game::Guide::GuideType;
using Movie::Game::Guide::RectGuide;
using Movie::Game::Guide::TranslateType;
using TestSupport::Require;
using TestSupport::TestWorld;

// A full-screen mask on the default canvas (720 x 1280, its centre the origin) and two
// controls under it.
class GuideControllerTest : public ::testing::Test {
protected:
    // The sizes make the hole's expected numbers exact: half of 80 x 60 is 40 and 30, and half the
    // diagonal of 120 x 90 is 75. Both controls are created before a test adds its mask, so they
    // come earlier among the canvas's children.
    void SetUp() override {
        canvas = Require(OrlinFramework::UI::UIManager::Instance())
                     .GetCanvas(OrlinFramework::UI::E_UILayer::Default);
        challenge = MakeRect("Challenge", {-100, 300}, {80, 60});
        sign = MakeRect("Sign", {200, -200}, {120, 90});
    }
    Engine::RectTransform* MakeRect(const char* name, Engine::Vector2 at, Engine::Vector2 size) {
        Engine::SceneObject* o =
            Engine::SceneObject::Create(name, canvas->transform(), Engine::TransformKind::Rect);
        o->rectTransform()->SetAnchoredPosition(at);
        o->rectTransform()->SetSizeDelta(size);
        return o->rectTransform();
    }
    // The mask object, inactive until `materials` are set and it is switched on.
    Engine::SceneObject* MakeMask(bool image, bool materials) {
        Engine::SceneObject* o =
            Engine::SceneObject::Create("Mask", canvas->transform(), Engine::TransformKind::Rect);
        // Switched off before the components go on, so the caller decides when the mask starts:
        // after the materials are set, and for the panel after its steps exist too.
        o->SetActive(false);
        // Anchors in opposite corners with a zero size delta stretch the mask over its whole
        // parent, whatever the canvas size.
        o->rectTransform()->SetAnchorMin({0, 0});
        o->rectTransform()->SetAnchorMax({1, 1});
        o->rectTransform()->SetSizeDelta({0, 0});
        if (image) {
            o->AddComponent<Engine::Image>()->SetColor({0, 0, 0, 0.43f});
        }
        o->AddComponent<RectGuide>();
        o->AddComponent<CircleGuide>();
        auto* controller = o->AddComponent<GuideController>();
        if (materials) {
            controller->rectMat = std::make_shared<Engine::Material>(Engine::SpotlightShaders::kRect);
            controller->circleMat = std::make_shared<Engine::Material>(Engine::SpotlightShaders::kCircle);
        }
        return o;
    }
    // Activates a complete mask and runs one frame before handing out the controller, so Guide is
    // not called in the same frame as the activation.
    GuideController& ReadyMask() {
        Engine::SceneObject* o = MakeMask(true, true);
        o->SetActive(true);
        world.RunFrames(1);
        return Require(o->GetComponent<GuideController>());
    }
    // Reads the override on the mask's image, not rectMat or circleMat, so the checks see what is
    // actually drawn. Call it afresh after a Guide that changes the shape, because the material
    // then has another shader.
    static const Engine::Material& Hole(const GuideController& c) {
        return Require(c.mask->materialOverride().get(), "the hole's material");
    }
    // The press and the release fall in separate frames, and the pointer is moved there first.
    // With both in one frame the mask could not see a press followed by a release.
    void TouchAt(Engine::Vector2 screen) {
        Engine::Input::SimulatePointerMove(screen);
        Engine::Input::SimulatePointerDown(screen);
        world.RunFrames(1);
        Engine::Input::SimulatePointerUp(screen);
        world.RunFrames(1);
    }

    TestWorld world;
    Engine::Canvas* canvas = nullptr;
    Engine::RectTransform* challenge = nullptr;
    Engine::RectTransform* sign = nullptr;
};

TEST_F(GuideControllerTest, AMaskWithoutItsImageOrMaterialsFailsWithItsMessage) {
    struct Case {
        bool image;
        bool materials;
        const char* error;
    };
    // Each case leaves out one thing and supplies the other, so the message can be traced to a
    // single cause.
    for (const Case& c : {Case{false, true, "mask 初始化失败!"}, Case{true, false, "材质未赋值!"}}) {
        Engine::SceneObject* o = MakeMask(c.image, c.materials);
        o->SetActive(true);
        world.RunFrames(1);
        EXPECT_EQ(Require(o->GetComponent<GuideController>()).InitError(), c.error);
        // Either log type is accepted: the test fixes the message, not the way it is reported.
        EXPECT_TRUE(world.LoggedContaining(Engine::LogType::Exception, c.error) ||
                    world.LoggedContaining(Engine::LogType::Error, c.error))
            << c.error;
    }
}

TEST_F(GuideControllerTest, TheHoleSitsOnTheTargetInCanvasCoordinatesForBothShapes) {
    GuideController& mask = ReadyMask();
    mask.Guide(canvas, challenge, GuideType::Rect, TranslateType::Direct, 0);
    EXPECT_EQ(Hole(mask).shaderName(), Engine::SpotlightShaders::kRect);
    EXPECT_FLOAT_EQ(Hole(mask).GetVector("_Center").x, -100.0f);
    EXPECT_FLOAT_EQ(Hole(mask).GetVector("_Center").y, 300.0f);
    // The sliders are half sizes measured from the centre: 80 / 2 = 40 across and 60 / 2 = 30 up.
    EXPECT_FLOAT_EQ(Hole(mask).GetFloat("_SliderX"), 40.0f);
    EXPECT_FLOAT_EQ(Hole(mask).GetFloat("_SliderY"), 30.0f);
    EXPECT_FLOAT_EQ(mask.Center().x, -100.0f);

    mask.Guide(canvas, sign, GuideType::Circle, TranslateType::Direct, 0);
    EXPECT_EQ(Hole(mask).shaderName(), Engine::SpotlightShaders::kCircle);
    EXPECT_FLOAT_EQ(Hole(mask).GetVector("_Center").x, 200.0f);
    // Half of 120 x 90 is 60 and 45, and the root of 60² + 45² is 75.
    EXPECT_FLOAT_EQ(Hole(mask).GetFloat("_Slider"), 75.0f) << "the circle through the corners of 120 x 90";
}

TEST_F(GuideControllerTest, ASlowHoleGlidesFromWhereItWasAndAnEmptyTargetOpensPastTheScreen) {
    GuideController& mask = ReadyMask();
    mask.Guide(canvas, challenge, GuideType::Rect, TranslateType::Direct, 0);
    mask.Guide(canvas, sign, GuideType::Rect, TranslateType::Slow, 1.0f);
    EXPECT_FLOAT_EQ(Hole(mask).GetVector("_Center").x, -100.0f) << "it starts where it was";
    world.RunFor(0.5);
    // Halfway from -100 to 200 is 50. The hole covers 300 units in a second, so the tolerance of 6
    // allows for 0.02 s of frame timing.
    EXPECT_NEAR(Hole(mask).GetVector("_Center").x, 50.0f, 6.0f);
    // 0.5 + 0.6 = 1.1 s is past the one-second glide, so the hole must now stand exactly on the
    // target, without a tolerance.
    world.RunFor(0.6);
    EXPECT_FLOAT_EQ(Hole(mask).GetVector("_Center").x, 200.0f);
    EXPECT_FLOAT_EQ(Hole(mask).GetVector("_Center").y, -200.0f);

    mask.Guide(canvas, nullptr, GuideType::Rect, TranslateType::Direct, 0);
    // The centre stays at (200, -200), from where the farthest canvas edges are 560 and 840 units
    // away. A half size of 2000 passes them all, so nothing is left dimmed.
    EXPECT_FLOAT_EQ(Hole(mask).GetFloat("_SliderX"), 2000.0f);
    EXPECT_FLOAT_EQ(Hole(mask).GetFloat("_SliderY"), 2000.0f);
    EXPECT_FLOAT_EQ(Hole(mask).GetVector("_Center").x, 200.0f) << "the centre stays";
}

TEST_F(GuideControllerTest, AReleaseInsideTheHoleRunsTheTouchActionAndTheTouchReachesTheControl) {
    GuideController& mask = ReadyMask();
    int touched = 0;
    mask.TouchTargetAction = [&touched] { ++touched; };
    int below = 0;
    challenge->sceneObject()->AddComponent<Engine::Image>();
    // Declared after the counter its handler refers to, so it is destroyed first and cannot call
    // into a dead variable.
    Engine::ScopedConnection click(
        challenge->sceneObject()->AddComponent<Engine::Button>()->onClick.Connect([&below] { ++below; }));
    challenge->SetAsFirstSibling();  // under the mask
    mask.Guide(canvas, challenge, GuideType::Rect, TranslateType::Direct, 0);
    world.RunFrames(1);

    TouchAt(Engine::Input::ScreenCenterOf(sign));
    EXPECT_EQ(touched, 0) << "outside the hole";
    EXPECT_TRUE(mask.isRaycast);
    // One release has to do two things: run the mask's action and still click the button
    // underneath. The two counters tell these apart.
    TouchAt(Engine::Input::ScreenCenterOf(challenge));
    EXPECT_EQ(touched, 1);
    EXPECT_EQ(below, 1);

    // The same spot over the sign was refused above, so the rise from 1 to 2 comes from this
    // switch alone.
    mask.checkMask = false;
    TouchAt(Engine::Input::ScreenCenterOf(sign));
    EXPECT_EQ(touched, 2) << "without the mask check any release counts";
}

// Two steps of the step-list guide over the two controls.
class NoviceGuidePanelTest : public GuideControllerTest {
protected:
    // The steps are created as children of the mask while it is off, and the panel is added after
    // them. No test fills in the panel's step list, so its size of 2 shows that it collects them
    // itself. The finish handler is connected before the first frame runs.
    NoviceGuidePanel& MakePanel() {
        Engine::SceneObject* o = MakeMask(true, true);
        // The first step starts without a delay and the second waits 0.5 s, which gives the test a
        // gap to look into.
        for (const auto& [name, target, delay] :
             {std::tuple{"clickChallenge", challenge, 0.0f}, std::tuple{"clickSign", sign, 0.5f}}) {
            Engine::SceneObject* s =
                Engine::SceneObject::Create(name, o->transform(), Engine::TransformKind::Rect);
            auto* step = s->AddComponent<Step>();
            step->EventName = name;
            step->target = Engine::Ref<Engine::RectTransform>(target);
            step->delayTime = delay;
        }
        auto* panel = o->AddComponent<NoviceGuidePanel>();
        o->SetActive(true);
        panel->onFinshGuide.Connect([this] { ++finished; });
        world.RunFrames(1);
        return *panel;
    }
    int finished = 0;
};

TEST_F(NoviceGuidePanelTest, OnlyTheCurrentStepsEventMovesTheGuideOn) {
    NoviceGuidePanel& panel = MakePanel();
    ASSERT_EQ(panel.steps.size(), 2u);
    EXPECT_EQ(NoviceGuidePanel::Instance(), &panel);
    panel.ExcuteStep(0);
    world.RunFrames(2);
    ASSERT_EQ(panel.currentStep, 0);
    GuideController& mask = Require(panel.guideController.Get());
    EXPECT_FLOAT_EQ(Hole(mask).GetVector("_Center").x, -100.0f);

    // A full second is longer than the second step's 0.5 s delay, so a wrongly accepted event
    // would have had time to show.
    panel.NextStep("clickSign");
    world.RunFor(1.0);
    EXPECT_EQ(panel.currentStep, 0) << "another step's event does nothing";
    EXPECT_FLOAT_EQ(Hole(mask).GetFloat("_SliderX"), 40.0f);
    EXPECT_EQ(finished, 0);

    panel.NextStep("clickChallenge");
    EXPECT_FLOAT_EQ(Hole(mask).GetFloat("_SliderX"), 2000.0f)
        << "the hole opens up while the next step waits";
    // 0.3 s is inside the 0.5 s delay, and the further 0.4 s makes 0.7 s, which is past it.
    world.RunFor(0.3);
    EXPECT_EQ(panel.currentStep, 0) << "the next step waits for its delay";
    world.RunFor(0.4);
    EXPECT_EQ(panel.currentStep, 1);
    EXPECT_FLOAT_EQ(Hole(mask).GetVector("_Center").x, 200.0f);
    EXPECT_TRUE(Require(panel.steps[1].Get()).sceneObject()->activeSelf());
    EXPECT_FALSE(Require(panel.steps[0].Get()).sceneObject()->activeSelf());

    // The first step's event is stale by now and must not end the guide; the event of the step now
    // running does.
    panel.NextStep("clickChallenge");
    EXPECT_EQ(finished, 0);
    panel.NextStep("clickSign");
    EXPECT_EQ(finished, 1) << "past the last step the guide is finished";
}

TEST_F(NoviceGuidePanelTest, AStepThatDoesNotExistStartsNothingAndLeavesTheGuideUsable) {
    NoviceGuidePanel& panel = MakePanel();
    // Two steps exist, so index 5 is out of range. The current step stays at -1, and starting step
    // 0 afterwards shows that the failed call left nothing in the way.
    panel.ExcuteStep(5);
    world.RunFrames(2);
    EXPECT_EQ(panel.currentStep, -1);
    EXPECT_FALSE(panel.isExcuting);
    panel.ExcuteStep(0);
    world.RunFrames(2);
    EXPECT_EQ(panel.currentStep, 0);
}

}  // namespace
