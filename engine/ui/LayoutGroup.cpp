/*
 * Measures the children of a layout group and places them in rows, columns or grid cells. A
 * rebuild takes four steps: CalculateLayoutInputHorizontal collects the children and totals the
 * widths, SetLayoutHorizontal applies them, and the two vertical calls do the same for the
 * heights. The order matters, because the later steps reuse the child list from the first, and the
 * vertical ones may read a width that was set in the horizontal step. Between rebuilds, change
 * events and a hash of the children tell when a layout is stale.
 */
#include "engine/ui/LayoutGroup.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "engine/ui/LayoutUtility.hpp"

namespace Engine {

namespace {

// OnEnable adds an entry and OnDisable removes it; the list does not own the groups.
std::vector<LayoutGroup*>& Groups() {
    static std::vector<LayoutGroup*> groups;
    return groups;
}

float Axis(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// The running hash is shifted and added in, so the order of the values counts too: swapping two
// children gives another result, barring a collision.
uint64_t Mix(uint64_t h, uint64_t v) {
    return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

// Takes the bit pattern, so that even a tiny change of size counts; a cast to an integer would
// make 10.2 and 10.4 equal.
uint64_t Bits(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

}  // namespace

LayoutGroup::LayoutGroup() {
    SetReceivesFrameCallbacks(false);
}

const std::vector<LayoutGroup*>& LayoutGroup::enabledGroups() {
    return Groups();
}

void LayoutGroup::OnEnable() {
    Groups().push_back(this);
    SetDirty();
}

void LayoutGroup::OnDisable() {
    std::erase(Groups(), this);
    SetDirty();
}

void LayoutGroup::OnTransformChildrenChanged() {
    SetDirty();
}

// The rebuild resizes rects itself; reacting to that would queue the same layout again while it is
// being worked out.
void LayoutGroup::OnRectTransformDimensionsChange() {
    if (!LayoutRebuilder::IsRebuilding()) {
        SetDirty();
    }
}

void LayoutGroup::SetDirty() {
    if (RectTransform* r = rect()) {
        LayoutRebuilder::MarkLayoutForRebuild(r);
    }
}

RectTransform* LayoutGroup::rect() const {
    return sceneObject()->rectTransform();
}

// Inactive children are left out, so switching one on or off changes the result just as adding or
// removing it does. Positions are not hashed: a child that is moved without a resize or a reorder
// does not make the layout stale.
uint64_t LayoutGroup::ChildSignature() const {
    uint64_t h = 0;
    const SceneObject* o = sceneObject();
    for (size_t i = 0; i < o->childCount(); ++i) {
        const SceneObject* child = o->GetChild(i);
        const RectTransform* rt = child->rectTransform();
        if (rt == nullptr || !child->activeInHierarchy()) {
            continue;
        }
        h = Mix(h, child->InstanceId());
        h = Mix(h, Bits(rt->sizeDelta().x));
        h = Mix(h, Bits(rt->sizeDelta().y));
        // Ignoring children stay in the hash with a mark of their own, so flipping the flag is
        // noticed even when no size changed.
        h = Mix(h, LayoutUtility::IgnoresLayout(rt) ? 1 : 2);
    }
    return h;
}

// Refills the list in sibling order, which is also the order of placement. The other layout calls
// read this list, so they depend on this one having run first.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    m_rectChildren.clear();
    const SceneObject* o = sceneObject();
    for (size_t i = 0; i < o->childCount(); ++i) {
        SceneObject* child = o->GetChild(i);
        RectTransform* rt = child->rectTransform();
        if (rt == nullptr || !child->activeInHierarchy() || LayoutUtility::IgnoresLayout(rt)) {
            continue;
        }
        m_rectChildren.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    m_totalMin[axis] = totalMin;
    m_totalPreferred[axis] = totalPreferred;
    m_totalFlexible[axis] = totalFlexible;
}

// Reads the anchor as a 3 by 3 grid, row by row, and returns 0, 0.5 or 1. Value 5 gives 5 % 3 = 2,
// so 1 across, and 5 / 3 = 1, so 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Finds where the content block begins, measured from the left or top edge. With 200 available,
// padding of 10 on both sides and content of 100, the surplus is 80, so centred content starts at
// 10 + 40 = 50. Content that is too big makes the surplus negative, and unless it is aligned to
// the start it spills over that edge as well.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding +
                           static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const float available = Axis(rect()->rect().size(), axis);
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

// Vertical positions are insets from the top edge, so a larger pos is further down.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    if (child == nullptr) {
        return;
    }
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                         pos, size);
}

// Moves the child without resizing it: its current sizeDelta is handed back as the size.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    if (child == nullptr) {
        return;
    }
    SetChildAlongAxis(child, axis, pos, Axis(child->sizeDelta(), axis));
}

// ---- rows and columns ----

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // A child whose size is not controlled asks for its present size, but with a minimum of 0 its
    // share of the space can still shrink below that.
    if (!controlSize) {
        min = 0;
        preferred = Axis(child->sizeDelta(), axis);
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Force expand gives each child a weight of at least 1; a larger weight of its own is kept.
    if (forceExpand) {
        flexible = std::max(flexible, 1.0f);
    }
}

// Adds sizes up along the direction of the row or column and takes the largest across it. Two
// children of 50 and 30 with spacing 10 and total padding 20 need 20 + 60 + 40 - 10 = 110 along
// it, but 50 + 20 = 70 across it.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0;
    // True for the height of a row and the width of a column, where the children do not share the
    // space.
    const bool alongOtherAxis = isVertical != (axis == 1);
    for (RectTransform* child : rectChildren()) {
        float min = 0;
        float preferred = 0;
        float flexible = 0;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a gap after each child, so the one after the last is taken off; with no
    // children there is none to remove.
    if (!alongOtherAxis && !rectChildren().empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Keeps preferred at or above min, which the interpolation in SetChildrenAlongAxis relies on.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = Axis(rect()->rect().size(), axis);
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    if (alongOtherAxis) {
        const float innerSize = size - combinedPadding;
        for (RectTransform* child : rectChildren()) {
            float min = 0;
            float preferred = 0;
            float flexible = 0;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            // Fills the inner size if the child is flexible, else stops at its preferred size.
            // With an inner size of 80, min 20 and preferred 50, a rigid child gets 50 and a
            // flexible one 80. The inner max keeps the upper bound from falling below min, which
            // std::clamp requires.
            const float required = std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
            const float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // The child keeps its own size and is aligned inside its cell: 50 in a cell of 80,
                // centred, moves by 15.
                const float offsetInCell = (required - Axis(child->sizeDelta(), axis)) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float itemFlexibleMultiplier = 0;
    // Space beyond the preferred total either shifts the whole block, when no child is flexible,
    // or is shared out by weight.
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0) {
            // GetStartOffset adds the padding itself, so it is taken out of the total here to
            // avoid counting it twice.
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - combinedPadding);
        } else if (GetTotalFlexibleSize(axis) > 0) {
            // A surplus of 60 over a total weight of 3 gives 20 per unit, so a child of weight 2
            // grows by 40.
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
        }
    }
    // Tells how far the children grow from min to preferred: a size of 150 between totals of 100
    // and 200 gives 0.5. Equal totals leave it at 0, which also avoids a division by zero.
    float minMaxLerp = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
        minMaxLerp =
            std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)),
                       0.0f, 1.0f);
    }
    for (RectTransform* child : rectChildren()) {
        float min = 0;
        float preferred = 0;
        float flexible = 0;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float childSize = Lerp(min, preferred, minMaxLerp);
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - Axis(child->sizeDelta(), axis)) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the computed share, not by the child's own size, so an uncontrolled child
        // still takes up its whole cell.
        pos += childSize + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base call has to come first, since CalcAlongAxis walks the list that it fills.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, IsVertical());
}
void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, IsVertical());
}
void HorizontalOrVerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, IsVertical());
}
void HorizontalOrVerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, IsVertical());
}

// ---- grid ----

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(rectChildren().size());
    int minColumns = 1;
    int preferredColumns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up to whole columns: 7 children in 3 rows need 3. The small deduction keeps an
        // exact quotient, such as 6 / 3, from being rounded up to an extra column by float error.
        minColumns = preferredColumns = static_cast<int>(
            std::ceil(static_cast<float>(count) / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
    } else {
        // Prefers a roughly square grid, so 7 children ask for 3 columns, while the minimum stays
        // at 1.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float pad = static_cast<float>(padding.horizontal());
    // Each cell is counted with a gap and the last gap is taken off: 3 cells of 100 with spacing
    // 10 make 320 plus padding. The flexible size of -1 states no opinion.
    SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                          pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x,
                          -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren().size());
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(
            std::ceil(static_cast<float>(count) / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = std::max(1, constraintCount);
    } else {
        // The row count depends on the actual width, so the horizontal pass must already have set
        // this rect.
        const float width = rect()->rect().width;
        // One spacing is added to the width because n cells have only n - 1 gaps. A width of 320
        // with cells of 100 and spacing 10 gives 330 / 110 = 3 columns, and the small addition
        // keeps float error from turning that into 2.
        const int cellCountX = std::max(
            1, static_cast<int>(
                   std::floor((width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                              (cellSize.x + spacing.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellCountX)));
    }
    const float minSpace = static_cast<float>(padding.vertical()) +
                           (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}
void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes first; positions once both axes are known.
        for (RectTransform* child : children) {
            child->SetAnchorMin({0, 1});
            child->SetAnchorMax({0, 1});
            child->SetSizeDelta(cellSize);
        }
        return;
    }
    // Both coordinates are set in this pass, since the number of columns in use can depend on the
    // height when columns are filled first.
    const float width = rect()->rect().width;
    const float height = rect()->rect().height;
    int cellCountX = 1;
    int cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = std::max(1, constraintCount);
        if (count > cellCountX) {
            // Integer division rounded up: 7 children in 3 columns give 2 full rows and one more.
            cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
        }
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = std::max(1, constraintCount);
        if (count > cellCountY) {
            cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
        }
    } else {
        // A cell step of zero or less cannot be divided by; the huge count then puts all children
        // on one line, and the clamps below bring it down to the number in use.
        cellCountX =
            cellSize.x + spacing.x <= 0
                ? 1 << 30
                : std::max(1, static_cast<int>(std::floor(
                                  (width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                                  (cellSize.x + spacing.x))));
        cellCountY =
            cellSize.y + spacing.y <= 0
                ? 1 << 30
                : std::max(1, static_cast<int>(std::floor(
                                  (height - static_cast<float>(padding.vertical()) + spacing.y + 0.001f) /
                                  (cellSize.y + spacing.y))));
    }
    // The corner splits into two flags, right and lower: LowerLeft is 2, which gives 0 and 1, so
    // just the rows are mirrored.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis = 0;
    int actualX = 0;
    int actualY = 0;
    // cellsPerMainAxis is where a line wraps, while actualX and actualY count the cells in use, so
    // that alignment works on the occupied block. Two children in a grid with room for 5 columns
    // give an actualX of 2.
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        actualX = std::clamp(cellCountX, 1, std::max(1, count));
        actualY = std::clamp(cellCountY, 1, std::max(1, (count + cellsPerMainAxis - 1) / cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, std::max(1, count));
        actualX = std::clamp(cellCountX, 1, std::max(1, (count + cellsPerMainAxis - 1) / cellsPerMainAxis));
    }
    const float requiredX =
        static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x;
    const float requiredY =
        static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y;
    const float startX = GetStartOffset(0, requiredX);
    const float startY = GetStartOffset(1, requiredY);
    for (int i = 0; i < count; ++i) {
        int px = 0;
        int py = 0;
        // With 3 cells per line, child 5 lands in column 2 of row 1 when rows are filled first,
        // and in column 1 of row 2 when columns are.
        if (startAxis == Axis::Horizontal) {
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors within the columns in use, so that with 3 of them column 2 becomes column 0.
        if (cornerX == 1) {
            px = actualX - 1 - px;
        }
        if (cornerY == 1) {
            py = actualY - 1 - py;
        }
        RectTransform* child = children[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, startX + (cellSize.x + spacing.x) * static_cast<float>(px), cellSize.x);
        SetChildAlongAxis(child, 1, startY + (cellSize.y + spacing.y) * static_cast<float>(py), cellSize.y);
    }
}

}  // namespace Engine
