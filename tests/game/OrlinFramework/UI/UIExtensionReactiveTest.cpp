/*
 * Wires click actions and text bindings to engine widgets and checks both by their visible effect:
 * how often an action ran, or what a text shows. The fixture builds one button and a separate page
 * object that acts as owner of the wiring. Clicks are simulated taps that need frames to pass, so
 * the tests steer time by stepping the frame loop. The binding test needs no frames, because the
 * texts are expected to change as soon as the property does.
 */
#include "game/OrlinFramework/UI/UIExtensionReactive.hpp"

#include "engine/reactive/ReactiveProperty.hpp"
#include "engine/scene/Destroy.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "tests/game/OrlinFramework/UI/WidgetTestSupport.hpp"

namespace WidgetTests {
namespace {

using OrlinFramework::UI::UIExtensionReactive;

class Page final : public Behaviour {};

class UIExtensionReactiveTest : public WidgetTest {
protected:
    // The button is centred on the reference point that TapButton presses, and the final Step lets
    // canvas and button settle before the first tap. The page sits on an object of its own, so a
    // test can destroy the owner while the button stays clickable.
    void SetUp() override {
        WidgetTest::SetUp();
        Canvas* canvas = MakeCanvas();
        button = MakeImage("Button", canvas->transform(), {0, 0}, {300, 120}, Color::White())
                     ->sceneObject()
                     ->AddComponent<Button>();
        page = SceneObject::Create("Page")->AddComponent<Page>();
        Step();
    }
    // A tap on the button: press in one frame, release (the click) in the next.
    void TapButton() { Tap(ScreenAtReference(0, 0)); }

    Button* button = nullptr;
    Page* page = nullptr;
};

struct ThrottleCase {
    double gap;  // real seconds between the two clicks
    float timeScale;
    // Total runs after both clicks, so 1 means that the second click was swallowed.
    int runs;
};

class ClickThrottleTest : public UIExtensionReactiveTest,
                          public ::testing::WithParamInterface<ThrottleCase> {};

// With a skip of 0.5 s, a gap of 0.3 s leaves the count at 1 and a gap of 0.6 s brings it to 2.
// The same counts are expected at time scale 0, which shows that the skip is measured in real time
// and still ends while the game is paused.
TEST_P(ClickThrottleTest, ASecondClickInsideTheSkipIsIgnoredAndOneAfterItRuns) {
    const ThrottleCase c = GetParam();
    // The time scale is global; WidgetTest::TearDown puts it back to 1 for the next test.
    Time::SetTimeScale(c.timeScale);
    int runs = 0;
    UIExtensionReactive::AddButtonClickListenner(
        button, [&] { ++runs; }, page, 0.5f);
    TapButton();
    ASSERT_EQ(runs, 1);
    // The second tap's release comes two frames after the time step below.
    FrameLoop::Instance().Step(c.gap - 2.0 / 60.0);
    TapButton();
    EXPECT_EQ(runs, c.runs);
}

INSTANTIATE_TEST_SUITE_P(GapsAndTimeScales, ClickThrottleTest,
                         ::testing::Values(ThrottleCase{0.3, 1, 1}, ThrottleCase{0.6, 1, 2},
                                           ThrottleCase{0.3, 0, 1}, ThrottleCase{0.6, 0, 2}),
                         [](const ::testing::TestParamInfo<ThrottleCase>& param) {
                             return "Gap" + std::to_string(static_cast<int>(param.param.gap * 1000)) +
                                    "msTimeScale" + std::to_string(static_cast<int>(param.param.timeScale));
                         });

TEST_F(UIExtensionReactiveTest, ClicksStopReachingTheActionOnceTheOwnerIsDestroyed) {
    int runs = 0;
    UIExtensionReactive::AddButtonClickListenner(
        button, [&] { ++runs; }, page, 0.5f);
    Destroy(page->sceneObject());
    // Destroy takes effect during a frame, so the owner has to be stepped away before the tap.
    Step();
    TapButton();
    EXPECT_EQ(runs, 0);
}

TEST_F(UIExtensionReactiveTest, TheReturnedHandleEndsTheWiringEarly) {
    int runs = 0;
    Connection wiring = UIExtensionReactive::AddButtonClickListenner(
        button, [&] { ++runs; }, page, 0.5f);
    TapButton();
    wiring.Disconnect();
    // One second is well past the 0.5 s skip. Without this wait the second tap could be ignored by
    // the throttle, and the count of 1 would prove nothing about Disconnect.
    RunFor(1.0);
    TapButton();
    EXPECT_EQ(runs, 1);
    Destroy(page->sceneObject());  // the owner's end after an early end is harmless
    Step();
}

TEST_F(UIExtensionReactiveTest, WiringWithoutAButtonOrAnOwnerIsRefused) {
    // The skip time is left out here, so these calls also rely on its default value.
    EXPECT_THROW(UIExtensionReactive::AddButtonClickListenner(
                     nullptr, [] {}, page),
                 std::invalid_argument);
    EXPECT_THROW(UIExtensionReactive::AddButtonClickListenner(
                     button, [] {}, nullptr),
                 std::invalid_argument);
}

// Four bindings share one property: the plain value, a string picked by a function, a format
// string, and a function that builds the text. For 12.5 the picker takes the branch for values up
// to 100, the format pads to 12.50 and the cast to int cuts to 12.
TEST_F(UIExtensionReactiveTest, RichTextBindingsShowEveryValueInTheirForm) {
    auto makeText = [&](const std::string& name) {
        return SceneObject::Create(name, nullptr, TransformKind::Rect)->AddComponent<Text>();
    };
    Text* plain = makeText("Plain");
    Text* selected = makeText("Selected");
    Text* formatted = makeText("Formatted");
    Text* byFunction = makeText("ByFunction");
    ReactiveProperty<float> cash(12.5f);
    CompositeDisposable bindings;
    UIExtensionReactive::SubscribeToRichText<float>(cash, plain).AddTo(bindings);
    UIExtensionReactive::SubscribeToRichText<float>(cash, selected, [](float v) {
        return v > 100 ? "多" : "少";
    }).AddTo(bindings);
    UIExtensionReactive::SubscribeToRichText<float>(cash, formatted, "<color=#FF0000>{0:0.00}</color>元")
        .AddTo(bindings);
    UIExtensionReactive::SubscribeToRichTextFormat<float>(cash, byFunction, [](const float& v) {
        return Format("x{0}", static_cast<int>(v));
    }).AddTo(bindings);
    // No SetValue has happened yet: subscribing alone must already show the current value.
    EXPECT_EQ(plain->text(), "12.5");
    EXPECT_EQ(selected->text(), "少");
    EXPECT_EQ(formatted->text(), "<color=#FF0000>12.50</color>元");
    EXPECT_EQ(byFunction->text(), "x12");
    cash.SetValue(300.25f);
    EXPECT_EQ(plain->text(), "300.25");
    EXPECT_EQ(selected->text(), "多");
    EXPECT_EQ(formatted->text(), "<color=#FF0000>300.25</color>元");
    EXPECT_EQ(byFunction->text(), "x300");
    // A text destroyed while bound is left alone.
    DestroyImmediate(plain->sceneObject());
    cash.SetValue(1.0f);
    EXPECT_EQ(formatted->text(), "<color=#FF0000>1.00</color>元");
    EXPECT_THROW(UIExtensionReactive::SubscribeToRichText<float>(cash, nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace WidgetTests
