/*
 * Builds small canvases in code, runs frames, and checks where layout groups put their children
 * and how large a fitted parent becomes. Child makes a rectangle whose preferred and flexible
 * sizes come from a LayoutElement, Step carries out pending layout, and TopLeft expresses the
 * result in the parent's coordinates. Tests that change text, children or elements after a first
 * Step need another Step, or an immediate rebuild, before the rects can be read again. Expected
 * values are mostly spelled out as sums of padding, sizes and spacing.
 */
#include "engine/scene/Destroy.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "engine/ui/Text.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

namespace UiTests {
namespace {

class LayoutTest : public UiTest {
protected:
    // The rect starts at 10 by 10, so any other size a test finds later came from the layout and
    // not from this helper. flexW stays at -1 unless a test hands out a weight.
    RectTransform* Child(RectTransform* parent, const std::string& name, float prefW, float prefH,
                         float flexW = -1) {
        RectTransform* rt = MakeRect(name, parent, {0, 0}, {10, 10});
        auto* e = rt->sceneObject()->AddComponent<LayoutElement>();
        e->m_preferredWidth = prefW;
        e->m_preferredHeight = prefH;
        e->m_flexibleWidth = flexW;
        return rt;
    }
    // Top-left corner of a child in its parent's rect space (y up).
    static Vector2 TopLeft(const RectTransform* child) {
        // localPosition places the pivot, and rect is measured from the pivot. Adding xMin and
        // yMax therefore reaches the corner whatever the pivot is.
        const Vector3 local = child->localPosition();
        const Rect r = child->rect();
        return {local.x + r.xMin(), local.y + r.yMax()};
    }
};

TEST_F(LayoutTest, VerticalGroupWithFitterStacksChildrenAndSizesItself) {
    Canvas* canvas = MakeCanvas();
    RectTransform* list = MakeRect("List", canvas->transform(), {0, 0}, {300, 10});
    // With the pivot on the top edge, the list grows downwards when the fitter changes its height.
    list->SetPivot({0.5f, 1.0f});
    auto* group = list->sceneObject()->AddComponent<VerticalLayoutGroup>();
    // The checks below show the order: left, right, top, bottom. The first child starts 10 in and
    // 20 down, and 5 closes the height sum.
    group->padding = {10, 10, 20, 5};
    group->spacing = 8;
    group->childControlHeight = true;
    group->childForceExpandHeight = false;
    auto* fitter = list->sceneObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    RectTransform* a = Child(list, "A", 100, 40);
    RectTransform* b = Child(list, "B", 100, 60);
    RectTransform* c = Child(list, "C", 100, 30);
    Step();
    // The sum is 171: top padding, three preferred heights with two gaps of 8, and bottom padding.
    // The list was created 10 high, so the fitter must have set this.
    EXPECT_FLOAT_EQ(list->rect().height, 20 + 40 + 8 + 60 + 8 + 30 + 5);
    const float top = list->rect().yMax();
    EXPECT_FLOAT_EQ(TopLeft(a).y, top - 20);
    EXPECT_FLOAT_EQ(TopLeft(b).y, top - 20 - 40 - 8);
    EXPECT_FLOAT_EQ(TopLeft(c).y, top - 20 - 40 - 8 - 60 - 8);
    // Width: controlled and expanded to the inner width.
    EXPECT_FLOAT_EQ(a->rect().width, 300 - 20);
    EXPECT_FLOAT_EQ(TopLeft(a).x, list->rect().xMin() + 10);
    EXPECT_FLOAT_EQ(c->rect().height, 30);
}

TEST_F(LayoutTest, HorizontalGroupSharesSpareWidthByFlexibility) {
    Canvas* canvas = MakeCanvas();
    RectTransform* row = MakeRect("Row", canvas->transform(), {0, 0}, {400, 50});
    auto* group = row->sceneObject()->AddComponent<HorizontalLayoutGroup>();
    // Spare width is meant to go by the flexible weights alone, so that a child of weight 0 keeps
    // its preferred width.
    group->childForceExpandWidth = false;
    group->spacing = 10;
    RectTransform* fixed = Child(row, "Fixed", 100, 50, 0);
    RectTransform* one = Child(row, "One", 50, 50, 1);
    RectTransform* three = Child(row, "Three", 50, 50, 3);
    Step();
    // Spare: 400 - (100 + 50 + 50 + 20) = 180, split 1:3.
    EXPECT_FLOAT_EQ(fixed->rect().width, 100);
    EXPECT_FLOAT_EQ(one->rect().width, 50 + 45);
    EXPECT_FLOAT_EQ(three->rect().width, 50 + 135);
    // Three starts after Fixed, the grown One and two gaps, 215 from the row's left edge. This
    // fails if positions are worked out from preferred widths instead of final ones.
    EXPECT_FLOAT_EQ(TopLeft(three).x, row->rect().xMin() + 100 + 10 + 95 + 10);
}

TEST_F(LayoutTest, GridPlacesCellsRowByRowWithAlignment) {
    Canvas* canvas = MakeCanvas();
    RectTransform* grid = MakeRect("Grid", canvas->transform(), {0, 0}, {330, 400});
    auto* g = grid->sceneObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 80};
    g->spacing = {10, 20};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    g->childAlignment = TextAnchor::UpperCenter;
    std::vector<RectTransform*> cells;
    // Five cells in three columns give one full row and one row of two, which shows how a short
    // last row is aligned.
    for (int i = 0; i < 5; ++i) {
        cells.push_back(MakeRect("Cell" + std::to_string(i), grid, {0, 0}, {1, 1}));
    }
    Step();
    const float left = grid->rect().xMin();
    const float top = grid->rect().yMax();
    EXPECT_FLOAT_EQ(cells[0]->rect().width, 100);
    // Three cells need 320 of 330: centred, they start 5 in.
    EXPECT_FLOAT_EQ(TopLeft(cells[0]).x, left + 5);
    // Two columns further on, each a cell of 100 and a gap of 10, makes 220.
    EXPECT_FLOAT_EQ(TopLeft(cells[2]).x, left + 5 + 220);
    // The second row holds two cells but still starts 5 in: the block is centred as a whole, not
    // row by row.
    EXPECT_FLOAT_EQ(TopLeft(cells[3]).x, left + 5);
    // One row down is a cell height of 80 plus the vertical gap of 20.
    EXPECT_FLOAT_EQ(TopLeft(cells[3]).y, top - 100);
    EXPECT_FLOAT_EQ(TopLeft(cells[0]).y, top);
}

TEST_F(LayoutTest, ForceRebuildLayoutImmediateAppliesWithoutAFrame) {
    Canvas* canvas = MakeCanvas();
    RectTransform* list = MakeRect("List", canvas->transform(), {0, 0}, {200, 10});
    auto* group = list->sceneObject()->AddComponent<VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    auto* fitter = list->sceneObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // This frame settles the empty list at height 0, so the later change can come only from the
    // two children added next.
    Step();
    Child(list, "A", 50, 70);
    Child(list, "B", 50, 30);
    EXPECT_FLOAT_EQ(list->rect().height, 0);  // not yet
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    // The children's own rects are 10 high, so 100 has to be their preferred heights, 70 and 30,
    // read without another Step.
    EXPECT_FLOAT_EQ(list->rect().height, 100);
}

TEST_F(LayoutTest, LayoutFollowsChangedTextAndChildrenThatComeAndGo) {
    Canvas* canvas = MakeCanvas();
    RectTransform* list = MakeRect("List", canvas->transform(), {0, 0}, {400, 10});
    auto* group = list->sceneObject()->AddComponent<VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    auto* fitter = list->sceneObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    RectTransform* label = MakeRect("Label", list, {0, 0}, {400, 10});
    auto* text = label->sceneObject()->AddComponent<Text>();
    text->SetFontSize(30);
    text->SetText("一行");
    RectTransform* extra = Child(list, "Extra", 50, 50);
    Step();
    // Taking off Extra's 50 leaves the label's height, since the test sets no padding or spacing.
    // Measuring it here spares the test from assuming the font's line height.
    const float oneLine = list->rect().height - 50;
    EXPECT_GT(oneLine, 30);
    text->SetText("一行\n两行");
    Step();
    EXPECT_NEAR(list->rect().height - 50, oneLine * 2, 2);
    extra->sceneObject()->SetActive(false);  // no layout element event: the group notices
    Step();
    // Extra's 50 is no longer taken off: the inactive child must give up its space, leaving the
    // two lines of text.
    EXPECT_NEAR(list->rect().height, oneLine * 2, 2);
}

TEST_F(LayoutTest, LayoutElementIgnoreLayoutKeepsAChildOutOfTheGroup) {
    Canvas* canvas = MakeCanvas();
    RectTransform* row = MakeRect("Row", canvas->transform(), {0, 0}, {300, 50});
    auto* group = row->sceneObject()->AddComponent<HorizontalLayoutGroup>();
    group->childForceExpandWidth = false;
    RectTransform* a = Child(row, "A", 60, 50);
    RectTransform* badge = Child(row, "Badge", 20, 20);
    // Set before the first Step, so the group does not get a chance to move the badge.
    badge->sceneObject()->GetComponent<LayoutElement>()->m_ignoreLayout = true;
    badge->SetAnchoredPosition({123, 45});
    RectTransform* b = Child(row, "B", 60, 50);
    Step();
    // Badge lies between A and B in child order. If it were counted, B would start 80 after A
    // instead of 60.
    EXPECT_FLOAT_EQ(TopLeft(b).x, TopLeft(a).x + 60);
    EXPECT_FLOAT_EQ(badge->anchoredPosition().x, 123);
}

TEST_F(LayoutTest, ALayoutElementAddedOrDestroyedLaterTakesAChildOutOfTheGroupOrBackIn) {
    Canvas* canvas = MakeCanvas();
    RectTransform* row = MakeRect("Row", canvas->transform(), {0, 0}, {300, 50});
    auto* group = row->sceneObject()->AddComponent<HorizontalLayoutGroup>();
    group->childForceExpandWidth = false;
    RectTransform* a = Child(row, "A", 60, 50);
    RectTransform* middle = Child(row, "Middle", 40, 50);
    RectTransform* b = Child(row, "B", 60, 50);
    Step();
    const float withMiddle = TopLeft(b).x - TopLeft(a).x;
    ASSERT_FLOAT_EQ(withMiddle, 100);
    // Middle already has the LayoutElement that Child gave it. This second one shows that one
    // ignoring element is enough to take the child out.
    auto* ignorer = middle->sceneObject()->AddComponent<LayoutElement>();
    ignorer->m_ignoreLayout = true;
    // The row is marked explicitly after the field is written, so that the next Step lays it out
    // again.
    LayoutRebuilder::MarkLayoutForRebuild(row);
    Step();
    EXPECT_FLOAT_EQ(TopLeft(b).x, TopLeft(a).x + 60);
    // Immediate destruction matters: the element has to be gone before the rebuild looks at
    // Middle's components. The pointer must not be used after this.
    DestroyImmediate(ignorer);
    LayoutRebuilder::MarkLayoutForRebuild(row);
    Step();
    EXPECT_FLOAT_EQ(TopLeft(b).x - TopLeft(a).x, withMiddle);
}

}  // namespace
}  // namespace UiTests
