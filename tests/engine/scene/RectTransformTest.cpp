/*
 * Checks the geometry of rect transforms: how anchors, pivot, size and position combine into a
 * local rect and world corners, how changes to a parent reach its child, and how screen points map
 * back into a rect. The layout tests put a child under an 800 x 600 parent and compare it with
 * numbers worked out by hand. The others cover plain transform nesting, turning a plain transform
 * into a rect one, and the camera mapping. Changing the parent size or an anchor means
 * recalculating the expected values.
 */
#include <gtest/gtest.h>

#include "engine/scene/Camera.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/RectTransformUtility.hpp"
#include "tests/engine/scene/SceneTestSupport.hpp"

namespace SceneTests {
namespace {

using Engine::RectTransform;
using Engine::SceneObject;
using Engine::TransformKind;
using Engine::Vector2;
using Engine::Vector3;

// Compares by component within 0.001, which absorbs float rounding from rotation and scale. The
// label names the failing case, which matters inside the table loop.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

struct RectCase {
    const char* name;
    // The size is the anchor span plus sizeDelta. For the margin case that is 800 - 20 = 780 by
    // 600 - 40 = 560; with equal anchors the span is zero and sizeDelta is the whole size.
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    // Measured from the child's own pivot, so its corner is minus pivot times size. A 100 x 50
    // child with pivot (0, 1) gives (0, -50, 100, 50).
    Engine::Rect rect;
    // The pivot picks a point within the anchor span, and anchoredPosition is added to it. For the
    // bottom strip, pivot x = 1 picks the right end at 400, giving (400, -300). The top-left case
    // starts at (-400, 300) and adds (10, -10), giving (-390, 290).
    Vector3 localPosition;
    // Equal to localPosition plus the rect's corners, because the parent sits at the origin
    // without rotation or scale. The bottom strip runs from 400 - 700 = -300 to 400.
    Vector3 worldBottomLeft, worldTopRight;
};

// The parent is 800 x 600, centred on the origin: its rect is (-400, -300, 800, 600).
const RectCase kCases[] = {
    {"stretched over the whole parent",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {0, 0},
     {-400, -300, 800, 600},
     {0, 0, 0},
     {-400, -300, 0},
     {400, 300, 0}},
    {"stretched with a margin",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {-20, -40},
     {0, 0},
     {-390, -280, 780, 560},
     {0, 0, 0},
     {-390, -280, 0},
     {390, 280, 0}},
    {"anchored to the top-left corner with a top-left pivot",
     {0, 1},
     {0, 1},
     {0, 1},
     {100, 50},
     {10, -10},
     {0, -50, 100, 50},
     {-390, 290, 0},
     {-390, 240, 0},
     {-290, 290, 0}},
    {"stretched along the bottom with a bottom-right pivot",
     {0, 0},
     {1, 0},
     {1, 0},
     {-100, 40},
     {0, 0},
     {-700, 0, 700, 40},
     {400, -300, 0},
     {-300, -300, 0},
     {400, -260, 0}},
    {"centred point anchor moved by anchoredPosition",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {60, 20},
     {-50, 100},
     {-30, -10, 60, 20},
     {-50, 100, 0},
     {-80, 90, 0},
     {-20, 110, 0}},
};

class RectTransformTest : public SceneTest {
protected:
    RectTransform* MakeParent() {
        SceneObject* p = SceneObject::Create("parent", nullptr, TransformKind::Rect);
        RectTransform* rt = p->rectTransform();
        // The object has no parent whose size could be added, so sizeDelta is its full size.
        rt->SetSizeDelta({800, 600});
        return rt;
    }
};

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheRectLocalPositionAndWorldCorners) {
    RectTransform* parent = MakeParent();
    for (const RectCase& c : kCases) {
        // The children pile up under the same parent. That does no harm, since a child's layout
        // depends on the parent and not on its siblings.
        SceneObject* child = SceneObject::Create(c.name, parent, TransformKind::Rect);
        RectTransform* rt = child->rectTransform();
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        EXPECT_EQ(rt->rect(), c.rect) << c.name;
        ExpectNear(rt->localPosition(), c.localPosition, c.name);
        // The corners run clockwise from the bottom-left: 0 bottom-left, 1 top-left, 2 top-right,
        // 3 bottom-right. The last two checks mix x and y of the known corners to cover the
        // remaining pair.
        auto corners = rt->GetWorldCorners();
        ExpectNear(corners[0], c.worldBottomLeft, c.name);
        ExpectNear(corners[2], c.worldTopRight, c.name);
        ExpectNear(corners[1], {c.worldBottomLeft.x, c.worldTopRight.y, 0}, c.name);
        ExpectNear(corners[3], {c.worldTopRight.x, c.worldBottomLeft.y, 0}, c.name);
    }
}

TEST_F(RectTransformTest, AStretchedChildFollowsItsParentsSizeAndPivot) {
    RectTransform* parent = MakeParent();
    SceneObject* child = SceneObject::Create("child", parent, TransformKind::Rect);
    RectTransform* rt = child->rectTransform();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({-20, -20});
    struct Listener : Engine::Component {
        int changes = 0;
        void OnRectTransformDimensionsChange() override { ++changes; }
    };
    // Added after the child's own setup, so the counter starts at zero and sees just the parent's
    // changes below.
    auto* listener = child->AddComponent<Listener>();

    parent->SetSizeDelta({400, 200});
    // The new size is 400 - 20 = 380 by 200 - 20 = 180, and the centred pivot puts the corner at
    // (-190, -90).
    EXPECT_EQ(rt->rect(), (Engine::Rect{-190, -90, 380, 180}));
    parent->SetPivot({0, 0});  // the parent rect now starts at its origin
    // The parent rect now spans (0, 0) to (400, 200), so the child's pivot lands on its centre,
    // (200, 100). Its bottom-left corner is then (200 - 190, 100 - 90) = (10, 10).
    ExpectNear(rt->localPosition(), {200, 100, 0}, "after the parent's pivot moved");
    ExpectNear(rt->GetWorldCorners()[0], {10, 10, 0}, "bottom-left after the pivot moved");
    EXPECT_EQ(listener->changes, 1);  // the pivot change moved the child, it did not resize it
}

TEST_F(RectTransformTest, OffsetsAndEdgeInsetsRewriteSizeDeltaAndAnchoredPosition) {
    RectTransform* parent = MakeParent();
    RectTransform* rt = SceneObject::Create("child", parent, TransformKind::Rect)->rectTransform();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({-20, -40});
    // Offsets are the distances of the rect's corners from their anchors. With sizeDelta (-20,
    // -40) and a centred pivot, half of the shrinkage falls on each side, so the lower corner
    // moves in by (10, 20) and the upper one by (-10, -20).
    EXPECT_EQ(rt->offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(rt->offsetMax(), (Vector2{-10, -20}));
    rt->SetOffsetMin({5, 5});
    rt->SetOffsetMax({-5, -5});
    // Five units off each side leave 800 - 10 = 790 by 600 - 10 = 590, with the corner at (-400 +
    // 5, -300 + 5).
    EXPECT_EQ(rt->rect().size(), (Vector2{790, 590}));
    ExpectNear(rt->GetWorldCorners()[0], {-395, -295, 0}, "bottom-left after the offsets");

    // A call settles one axis: this one fixes y, from 300 - 10 = 290 down to 240, and the next
    // fixes x, from -400 + 30 = -370 to -170. Both are needed before the corners can be checked.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 50);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 30, 200);
    auto corners = rt->GetWorldCorners();
    ExpectNear(corners[1], {-370, 290, 0}, "top-left is 30 from the left and 10 from the top");
    ExpectNear(corners[3], {-170, 240, 0}, "bottom-right follows from the sizes");

    // Takes the wanted final width, not a sizeDelta, so the rect must report exactly this value.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 120);
    EXPECT_FLOAT_EQ(rt->rect().width, 120);
}

TEST_F(RectTransformTest, ParentRotationScaleAndTranslationCarryIntoWorldPoints) {
    SceneObject* parent = SceneObject::Create("parent");
    parent->transform()->SetLocalPosition({100, 50, 3});
    parent->transform()->SetLocalRotationZ(90);
    parent->transform()->SetLocalScale({2, 2, 1});
    SceneObject* child = SceneObject::Create("child", parent->transform());
    child->transform()->SetLocalPosition({10, 0, 1});
    // Scale applies first, then rotation, then translation: (10, 0, 1) becomes (20, 0, 1), turns
    // to (0, 20, 1), and moves to (100, 70, 4).
    ExpectNear(child->transform()->position(), {100, 70, 4}, "rotated and scaled");
    // The point is the child's own world position, so it maps back to the child's origin.
    ExpectNear(child->transform()->InverseTransformPoint({100, 70, 4}), {0, 0, 0}, "back to local");
    EXPECT_FLOAT_EQ(child->transform()->rotationZ(), 90);

    // Re-parenting keeps the world placement by default and the local one on request.
    child->SetParent(nullptr);
    ExpectNear(child->transform()->position(), {100, 70, 4}, "kept in world space");
    // With no parent left to supply the rotation, the 90 degrees had to move into the child's
    // local value.
    EXPECT_FLOAT_EQ(child->transform()->localRotationZ(), 90);
    // With false the local numbers stay as they are and now count from the parent again, so the
    // object's world placement changes.
    child->SetParent(parent, false);
    ExpectNear(child->transform()->localPosition(), {100, 70, 4}, "kept in local space");
}

TEST_F(RectTransformTest, UpgradingAPlainTransformToARectTransformKeepsItsPlacement) {
    SceneObject* o = SceneObject::Create("o");
    o->transform()->SetLocalPosition({7, 8, 0});
    auto* rt = o->AddComponent<RectTransform>();
    ASSERT_NE(rt, nullptr);
    // The object has a single transform, and the rect version has taken the place of the plain
    // one. Adding it again returns the existing instance.
    EXPECT_EQ(o->transform(), rt);
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{7, 8}));
    EXPECT_EQ(o->AddComponent<RectTransform>(), rt);
}

TEST_F(RectTransformTest, ScreenPointsMapThroughTheCameraIntoRectSpace) {
    SceneObject* camObject = SceneObject::Create("camera");
    auto* camera = camObject->AddComponent<Engine::Camera>();
    camObject->SetTag("MainCamera");
    // A half-height of 640 units over 1280 pixels makes the scale below come out at one.
    Engine::Camera::SetScreenSize(720, 1280);
    camera->SetOrthographicSize(640);  // one unit per pixel, the origin at the screen centre
    EXPECT_EQ(Engine::Camera::main(), camera);

    RectTransform* button = SceneObject::Create("button", nullptr, TransformKind::Rect)->rectTransform();
    button->SetSizeDelta({200, 100});
    button->SetAnchoredPosition({100, -200});
    Vector2 local;
    // The button's pivot at (100, -200) lies at pixel (360 + 100, 640 - 200) = (460, 440), so that
    // pixel must map to local (0, 0).
    ASSERT_TRUE(
        Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(button, {460, 440}, camera, local));
    EXPECT_EQ(local, (Vector2{0, 0}));
    // Pixel (555, 490) is world (195, -150). The button spans x 0 to 200 and y -250 to -150, so
    // the point lies on the top edge, which counts as inside. Pixel x 565 gives 205, past the
    // right edge.
    EXPECT_TRUE(Engine::RectTransformUtility::RectangleContainsScreenPoint(button, {555, 490}, camera));
    EXPECT_FALSE(Engine::RectTransformUtility::RectangleContainsScreenPoint(button, {565, 490}, camera));
    EXPECT_EQ(Engine::RectTransformUtility::WorldToScreenPoint(camera, {100, -200, 0}), (Vector2{460, 440}));

    camera->SetOrthographicSize(320);  // zoomed in twice
    // Two pixels per unit now: 360 + 2 * 100 = 560 and 640 - 2 * 200 = 240.
    EXPECT_EQ(Engine::RectTransformUtility::WorldToScreenPoint(camera, {100, -200, 0}), (Vector2{560, 240}));
    // A zero scale flattens the rect to a point and cannot be inverted, so the mapping has to
    // report failure.
    button->transform()->SetLocalScale({0, 0, 1});
    EXPECT_FALSE(
        Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(button, {0, 0}, camera, local));
}

}  // namespace
}  // namespace SceneTests
