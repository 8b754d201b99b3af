/*
 * Works toggles, toggle groups and scroll views through simulated pointer input and checks their
 * state, their signals and in places the drawn pixels. Positions are given in the canvas's
 * reference units and turned into screen points by ScreenAtReference. Simulated pointer events
 * take effect in a frame, so each press, move and release is followed by a Step, and pixels are
 * read only after a Step has drawn the change. Connections are declared after the locals their
 * handlers capture, so they are dropped first.
 */
#include "engine/ui/Button.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Toggle.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

namespace UiTests {
namespace {

class ControlsTest : public UiTest {
protected:
    Toggle* MakeToggle(Canvas* canvas, const std::string& name, Vector2 pos, ToggleGroup* group, bool on) {
        Image* bg = MakeImage(name, canvas->transform(), pos, {120, 80}, Color::White());
        Image* check = MakeImage("Checkmark", bg->rectTransform(), {0, 0}, {40, 40}, Color::Red());
        // The check mark covers the middle of the background, where the tests tap; switched off as
        // a target, it lets the tap reach the image that carries the toggle.
        check->SetRaycastTarget(false);
        auto* t = bg->sceneObject()->AddComponent<Toggle>();
        t->graphic = check;
        // Written to the field before joining, so the toggle enters its group with its starting
        // state in place.
        t->m_isOn = on;
        t->SetGroup(group);
        return t;
    }
};

TEST_F(ControlsTest, TogglesInAGroupKeepOneOn) {
    Canvas* canvas = MakeCanvas();
    auto* group = canvas->sceneObject()->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle(canvas, "A", {-200, 0}, group, true);
    Toggle* b = MakeToggle(canvas, "B", {200, 0}, group, false);
    std::vector<std::pair<char, bool>> changes;
    ScopedConnection ca = a->onValueChanged.Connect([&](bool on) { changes.emplace_back('a', on); });
    ScopedConnection cb = b->onValueChanged.Connect([&](bool on) { changes.emplace_back('b', on); });
    Step();
    Tap(ScreenAtReference(200, 0));
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
    // The order counts: the old toggle reports off before the new one reports on, and each reports
    // once.
    EXPECT_EQ(changes, (std::vector<std::pair<char, bool>>{{'a', false}, {'b', true}}));
    Tap(ScreenAtReference(200, 0));  // the last one on stays on without switch-off
    EXPECT_TRUE(b->isOn());
    // Takes effect on the very next tap; the group does not have to be set up again.
    group->allowSwitchOff = true;
    Tap(ScreenAtReference(200, 0));
    EXPECT_FALSE(b->isOn());
    EXPECT_FALSE(group->AnyTogglesOn());
    // The check mark follows the state.
    Step();
    // With the red mark hidden, the white background shows at the toggle's centre.
    EXPECT_EQ(PixelAtReference(200, 0), (Pixel{255, 255, 255, 255}));
    a->SetIsOn(true);
    Step();
    EXPECT_EQ(PixelAtReference(-200, 0), (Pixel{255, 0, 0, 255}));
}

TEST_F(ControlsTest, ScrollRectDragsContentAndClampsIt) {
    Canvas* canvas = MakeCanvas();
    Image* view = MakeImage("Scroll", canvas->transform(), {0, 0}, {400, 400}, {0.2f, 0.2f, 0.2f, 1});
    view->sceneObject()->AddComponent<RectMask2D>();
    // The anchors set below stretch it across the view, so width 0 means as wide as the view. With
    // anchors and pivot at the top, y = 0 shows the top and larger values scroll down. The range
    // is 1000 - 400 = 600.
    RectTransform* content = MakeRect("Content", view->rectTransform(), {0, 0}, {0, 1000});
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    auto* scroll = view->sceneObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    // Without inertia the content stays where the drag leaves it, so its position can be compared.
    scroll->inertia = false;
    std::vector<float> positions;
    ScopedConnection c = scroll->onValueChanged.Connect([&](Vector2 p) { positions.push_back(p.y); });
    Step();
    // 1 is the top of the content and 0 the bottom.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4);
    // Drag up by 200 reference units (100 screen pixels at this size).
    Input::SimulatePointerDown(ScreenAtReference(0, 0));
    Step();
    for (int i = 1; i <= 10; ++i) {
        Input::SimulatePointerMove(ScreenAtReference(0, 20.0f * i));
        Step();
    }
    Input::SimulatePointerUp(ScreenAtReference(0, 200));
    Step();
    // The full 200 units are expected, so the distance moved before the drag was recognised must
    // not be lost.
    EXPECT_NEAR(content->anchoredPosition().y, 200, 1);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 200.0f / 600.0f, 1e-3);
    EXPECT_FALSE(positions.empty());
    // Far past the end: clamped to the bottom.
    Input::SimulatePointerDown(ScreenAtReference(0, -100));
    Step();
    Input::SimulatePointerMove(ScreenAtReference(0, 100));
    Step();
    Input::SimulatePointerMove(ScreenAtReference(0, 300));
    Step();
    Input::SimulatePointerMove(ScreenAtReference(0, 700));
    Step();
    Input::SimulatePointerUp(ScreenAtReference(0, 700));
    // Extra frames give the content time to come to rest at the limit.
    Step(3);
    EXPECT_NEAR(content->anchoredPosition().y, 600, 1);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-3);
    // Setting the normalized position moves the content at once, with no frame in between.
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);
}

TEST_F(ControlsTest, ADragOnAButtonInsideAScrollRectScrollsInsteadOfClicking) {
    Canvas* canvas = MakeCanvas();
    Image* view = MakeImage("Scroll", canvas->transform(), {0, 0}, {400, 400}, {0.2f, 0.2f, 0.2f, 1});
    RectTransform* content = MakeRect("Content", view->rectTransform(), {0, 0}, {400, 1000});
    content->SetPivot({0.5f, 1});
    content->SetAnchorMin({0.5f, 1});
    content->SetAnchorMax({0.5f, 1});
    auto* scroll = view->sceneObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    Image* item = MakeImage("Item", content, {0, -100}, {300, 100}, Color::White());
    int clicks = 0;
    ScopedConnection c = item->sceneObject()->AddComponent<Button>()->onClick.Connect([&] { ++clicks; });
    Step();
    const Vector2 start = Input::ScreenCenterOf(item->rectTransform());
    Input::SimulatePointerDown(start);
    Step();
    // 40 screen pixels are about 80 reference units at this size. The button moves along with the
    // content and stays under the pointer, so the missing click is due to the drag and not to a
    // release elsewhere.
    Input::SimulatePointerMove(start + Vector2{0, 40});
    Step();
    Input::SimulatePointerUp(start + Vector2{0, 40});
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(content->anchoredPosition().y, 50);
    // The centre is looked up again because the button has moved with the content.
    Tap(Input::ScreenCenterOf(item->rectTransform()));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace UiTests
