/*
 * Simulates a press and release on a scaling button and watches its x scale and the number of
 * running tweens. The same gesture runs against four states of the neighbouring Button, and only
 * the interactable one may animate. A separate test destroys the object during a press to see that
 * its tween goes with it.
 */
#include "game/OrlinFramework/UI/ScaleableButton.hpp"

#include <algorithm>

#include "engine/scene/Destroy.hpp"
#include "engine/ui/Button.hpp"
#include "tests/game/OrlinFramework/UI/WidgetTestSupport.hpp"

namespace WidgetTests {
namespace {

using OrlinFramework::UI::ScaleableButton;

// Missing means that no Button component is added at all; Disabled turns the component off, while
// NotInteractable leaves it on but refuses clicks.
enum class ButtonState { Missing, Disabled, NotInteractable, Interactable };

class ScaleableButtonTest : public WidgetTest, public ::testing::WithParamInterface<ButtonState> {
protected:
    // A button image in the middle of the screen with a ScaleableButton beside its button.
    ScaleableButton* MakeButton(ButtonState state) {
        Canvas* canvas = MakeCanvas();
        SceneObject* o =
            MakeImage("Button", canvas->transform(), {0, 0}, {300, 120}, Color::White())->sceneObject();
        if (state != ButtonState::Missing) {
            auto* b = o->AddComponent<Button>();
            b->SetEnabled(state != ButtonState::Disabled);
            b->SetInteractable(state != ButtonState::NotInteractable);
        }
        return o->AddComponent<ScaleableButton>();
    }
    // The smallest and largest x scale seen while `seconds` pass.
    static std::pair<float, float> ScaleRange(const Transform* t, double seconds) {
        // Tracking starts from the current scale and looks at the value after every step, so a
        // brief overshoot is caught even if the scale has settled again by the end. The loop
        // counts each step as 1/60 s, about 18 steps for 0.3 s.
        float low = t->localScale().x;
        float high = low;
        for (double passed = 0; passed < seconds; passed += 1.0 / 60.0) {
            Step();
            low = std::min(low, t->localScale().x);
            high = std::max(high, t->localScale().x);
        }
        return {low, high};
    }
};

TEST_P(ScaleableButtonTest, APressSquashesAndAReleaseBouncesOnlyAButtonThatTakesClicks) {
    ScaleableButton* scaleable = MakeButton(GetParam());
    const Transform* t = scaleable->transform();
    Step();
    const bool animates = GetParam() == ButtonState::Interactable;
    EXPECT_EQ(scaleable->Interactable(), animates);

    Input::SimulatePointerDown(ScreenAtReference(0, 0));
    // The press is held for 0.3 s, longer than the 0.2 s squash, so the lowest scale is reached
    // before the release.
    const auto [pressedLow, pressedHigh] = ScaleRange(t, 0.3);
    Input::SimulatePointerUp(ScreenAtReference(0, 0));
    const auto [releasedLow, releasedHigh] = ScaleRange(t, 0.4);

    if (animates) {
        EXPECT_NEAR(pressedLow, 0.9f, 1e-4);    // reached the down scale in 0.2 s
        EXPECT_NEAR(releasedHigh, 1.1f, 1e-4);  // overshoot
        // Compared exactly: the bounce must end on a scale of one, with no remainder to build up
        // over repeated presses.
        EXPECT_EQ(t->localScale(), Vector3::One());
    } else {
        EXPECT_EQ(pressedLow, 1.0f);
        EXPECT_EQ(pressedHigh, 1.0f);
        EXPECT_EQ(releasedLow, 1.0f);
        EXPECT_EQ(releasedHigh, 1.0f);
        // An unchanged scale could also come from a tween between equal values, so the count
        // confirms that none is running.
        EXPECT_EQ(Tween::ActiveCount(), 0u);
    }
}

// Supplies the gtest name suffix, which must be unique for each state and hold only letters,
// digits and underscores. The final return covers a value outside the enumerators.
std::string StateName(const ::testing::TestParamInfo<ButtonState>& param) {
    switch (param.param) {
        case ButtonState::Missing:
            return "NoButton";
        case ButtonState::Disabled:
            return "Disabled";
        case ButtonState::NotInteractable:
            return "NotInteractable";
        case ButtonState::Interactable:
            return "Interactable";
    }
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(ButtonStates, ScaleableButtonTest,
                         ::testing::Values(ButtonState::Missing, ButtonState::Disabled,
                                           ButtonState::NotInteractable, ButtonState::Interactable),
                         StateName);

TEST_F(ScaleableButtonTest, DestroyingTheButtonMidPressStopsItsTween) {
    ScaleableButton* scaleable = MakeButton(ButtonState::Interactable);
    Step();
    Input::SimulatePointerDown(ScreenAtReference(0, 0));
    Step(3);
    // Three frames into the press the squash is still running. Without this check the zero at the
    // end would prove nothing, since a tween that never started gives the same count.
    ASSERT_EQ(Tween::ActiveCount(), 1u);
    DestroyImmediate(scaleable->sceneObject());
    Step();
    EXPECT_EQ(Tween::ActiveCount(), 0u);
}

}  // namespace
}  // namespace WidgetTests
