/*
 * Checks which UI target receives a touch and when a press and a release count as a click. The
 * tests overlap images that carry buttons, tap chosen points and compare the click counters, which
 * shows the effect of sibling order, canvas sorting, custom hit areas and canvas groups. Input is
 * queued and handed out over frames, with the press and the release of a tap in separate ones.
 * Interaction state, by contrast, is also asked for directly between changes, without a frame.
 */
#include <cmath>

#include "engine/scene/Destroy.hpp"
#include "engine/scene/RectTransformUtility.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

namespace UiTests {
namespace {

// A round hit area in the middle of its rect.
class RoundHitImage final : public Image {
public:
    // Turns the screen point into the rect's local space and accepts it within half the width of
    // the centre, edge included. The height plays no part, so the area is a true circle only in a
    // square rect.
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) const override {
        Vector2 local;
        RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, camera, local);
        const Rect r = rectTransform()->rect();
        return (local - r.center()).Magnitude() <= r.width / 2;
    }
};

// The handler keeps a reference to this object, so it must not move once connected. The connection
// is the last member and is therefore destroyed before the counter.
struct Clicks {
    int count = 0;
    ScopedConnection connection;
};

Button* AddButton(Image* image, Clicks& clicks) {
    auto* b = image->sceneObject()->AddComponent<Button>();
    // Use one Clicks per button: the assignment replaces the connection it held before.
    clicks.connection = b->onClick.Connect([&clicks] { ++clicks.count; });
    return b;
}

class EventSystemTest : public UiTest {};

TEST_F(EventSystemTest, TapReachesTheTopmostTargetLaterSiblingsOnTop) {
    Canvas* canvas = MakeCanvas();
    Clicks below, above;
    AddButton(MakeImage("Below", canvas->transform(), {0, 0}, {200, 200}, Color::Red()), below);
    AddButton(MakeImage("Above", canvas->transform(), {50, 0}, {200, 200}, Color::White()), above);
    Step();
    // The lower image spans x from -100 to 100 and the upper one from -50 to 150, so 0 lies in
    // both and -80 only in the lower.
    Tap(ScreenAtReference(0, 0));  // both overlap here
    EXPECT_EQ(above.count, 1);
    EXPECT_EQ(below.count, 0);
    Tap(ScreenAtReference(-80, 0));  // only the lower one
    EXPECT_EQ(below.count, 1);
    EXPECT_EQ(above.count, 1);
}

TEST_F(EventSystemTest, CanvasesSortBySortingLayerThenOrder) {
    Canvas* popup = MakeCanvas("Canvas_Popup", "Popup", 0);
    Canvas* normalHigh = MakeCanvas("Canvas_Normal", "Normal", 50);  // enabled later, lower layer
    Canvas* popupHigher = MakeCanvas("Canvas_Popup2", "Popup", 5);
    Clicks a, b, c;
    AddButton(MakeImage("A", popup->transform(), {0, 0}, {100, 100}, Color::Red()), a);
    AddButton(MakeImage("B", normalHigh->transform(), {0, 0}, {100, 100}, Color::Red()), b);
    AddButton(MakeImage("C", popupHigher->transform(), {0, 0}, {100, 100}, Color::Red()), c);
    Step();
    Tap(ScreenAtReference(0, 0));
    // The Popup layer beats Normal although Normal has order 50; the order decides only within a
    // layer, where 5 beats 0.
    EXPECT_EQ(c.count, 1);
    // With the top canvas off, the tap goes to the other Popup canvas, still ahead of Normal.
    popupHigher->sceneObject()->SetActive(false);
    Tap(ScreenAtReference(0, 0));
    EXPECT_EQ(a.count, 1);
    EXPECT_EQ(b.count, 0);
}

TEST_F(EventSystemTest, CustomHitTestAndDisabledTargetsLetTouchesThrough) {
    Canvas* canvas = MakeCanvas();
    Clicks below, round, ghost;
    AddButton(MakeImage("Below", canvas->transform(), {0, 0}, {400, 400}, Color::Red()), below);
    RectTransform* rt = MakeRect("Round", canvas->transform(), {0, 0}, {200, 200});
    auto* roundImage = rt->sceneObject()->AddComponent<RoundHitImage>();
    AddButton(roundImage, round);
    Image* ghostImage = MakeImage("Ghost", canvas->transform(), {150, 150}, {100, 100}, Color::White());
    // The image keeps its button, yet it takes no touches, so the button cannot be clicked by a
    // tap.
    ghostImage->SetRaycastTarget(false);
    AddButton(ghostImage, ghost);
    Step();
    Tap(ScreenAtReference(0, 0));  // centre of the circle
    EXPECT_EQ(round.count, 1);
    // The point is about 127 units from the centre, beyond the radius of 100, though the rect
    // reaches 100 on each axis.
    Tap(ScreenAtReference(90, 90));  // inside the rect, outside the circle
    EXPECT_EQ(round.count, 1);
    EXPECT_EQ(below.count, 1);
    Tap(ScreenAtReference(150, 150));  // the ghost does not take touches
    EXPECT_EQ(ghost.count, 0);
    EXPECT_EQ(below.count, 2);
}

TEST_F(EventSystemTest, CanvasGroupsBlockOrPassTouchesAndSwitchOffInteraction) {
    Canvas* canvas = MakeCanvas();
    Clicks below, top;
    AddButton(MakeImage("Below", canvas->transform(), {0, 0}, {300, 300}, Color::Red()), below);
    Image* topImage = MakeImage("Top", canvas->transform(), {0, 0}, {300, 300}, Color::White());
    AddButton(topImage, top);
    auto* group = topImage->sceneObject()->AddComponent<CanvasGroup>();
    Step();
    // A group that is not interactable still catches the touch, so the button below gets nothing
    // either.
    group->interactable = false;
    Tap(ScreenAtReference(0, 0));
    EXPECT_EQ(top.count, 0);  // hit, but not interactable
    EXPECT_EQ(below.count, 0);
    // Only this lets the touch through; interactable is still false and makes no difference to the
    // button below.
    group->blocksRaycasts = false;
    Tap(ScreenAtReference(0, 0));
    EXPECT_EQ(below.count, 1);
}

TEST_F(EventSystemTest, InteractionFollowsCanvasGroupsAddedMovedDisabledAndDestroyedAbove) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("Panel", canvas->transform(), {0, 0}, {300, 300});
    RectTransform* other = MakeRect("Other", canvas->transform(), {0, 0}, {300, 300});
    Clicks clicks;
    Button* button = AddButton(MakeImage("Btn", panel, {0, 0}, {100, 100}, Color::Red()), clicks);
    Step();
    ASSERT_TRUE(button->IsInteractable());  // asked once before any group exists

    // The group sits on a sibling of the button's parent, so it has no say until the button is
    // moved under it.
    auto* group = other->sceneObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    EXPECT_TRUE(button->IsInteractable());
    button->transform()->SetParent(other);
    EXPECT_FALSE(button->IsInteractable());
    // A disabled group counts as absent, whatever its interactable value.
    group->SetEnabled(false);
    EXPECT_TRUE(button->IsInteractable());
    group->SetEnabled(true);
    EXPECT_FALSE(button->IsInteractable());
    button->transform()->SetParent(panel);
    EXPECT_TRUE(button->IsInteractable());

    // Added above a button that has already been asked, so an answer kept from before would now be
    // wrong.
    auto* own = panel->sceneObject()->AddComponent<CanvasGroup>();
    own->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    // Has to show in the very next question, without waiting for a frame.
    DestroyImmediate(own);
    EXPECT_TRUE(button->IsInteractable());
    // Destroy works at the end of the frame, unlike the call above. The group has its default
    // values, so after the Step neither interaction nor alpha may show a trace of it.
    Destroy(panel->sceneObject()->AddComponent<CanvasGroup>());
    Step();  // the end-of-frame teardown removes it
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(button->sceneObject()), 1.0f);
}

TEST_F(EventSystemTest, AClickNeedsPressAndReleaseOnTheSameTargetWithoutADrag) {
    Canvas* canvas = MakeCanvas();
    Clicks left, right;
    AddButton(MakeImage("Left", canvas->transform(), {-150, 0}, {200, 200}, Color::Red()), left);
    AddButton(MakeImage("Right", canvas->transform(), {150, 0}, {200, 200}, Color::Red()), right);
    Step();
    Input::SimulatePointerDown(ScreenAtReference(-150, 0));
    Step();
    // The release lands on the other button, so neither the pressed one nor the released one is
    // clicked.
    Input::SimulatePointerUp(ScreenAtReference(150, 0));
    Step();
    EXPECT_EQ(left.count, 0);
    EXPECT_EQ(right.count, 0);
    // Down and up queued together still arrive as two frames: a tap is never lost.
    Input::SimulatePointerDown(ScreenAtReference(150, 0));
    Input::SimulatePointerUp(ScreenAtReference(150, 0));
    Step();
    // The first frame holds only the press. The queued release waits for the second, and the click
    // comes with it.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 1);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(right.count, 1);
}

TEST_F(EventSystemTest, TapCenterOfClicksAButtonAndHandlerErrorsAreContained) {
    Canvas* canvas = MakeCanvas();
    Image* faulty = MakeImage("Faulty", canvas->transform(), {-150, -200}, {120, 60}, Color::Red());
    Image* image = MakeImage("Btn", canvas->transform(), {100, -200}, {120, 60}, Color::Red());
    auto* bad = faulty->sceneObject()->AddComponent<Button>();
    auto* button = image->sceneObject()->AddComponent<Button>();
    int clicks = 0;
    // Throws from inside the event dispatch, to show that a failing handler does not break the
    // frame or later taps.
    ScopedConnection c1 = bad->onClick.Connect([] { throw std::runtime_error("handler fails"); });
    ScopedConnection c2 = button->onClick.Connect([&] { ++clicks; });
    Step();
    EXPECT_TRUE(Input::TapCenterOf(faulty->rectTransform()));
    // Two frames are needed, one for the press and one for the release that calls the handler.
    EXPECT_NO_THROW(Step(2));  // logged, the frame goes on
    button->SetInteractable(false);
    // True says that the tap was sent, not that a click came of it: the button is not interactable
    // and the counter stays at 0.
    EXPECT_TRUE(Input::TapCenterOf(image->rectTransform()));
    Step(2);
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);
    EXPECT_TRUE(Input::TapCenterOf(image->rectTransform()));
    Step(2);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace UiTests
