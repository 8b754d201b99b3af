/*
 * Derives a rectangle and a local position from anchors, pivot, anchored position and size delta.
 * The setters store their value and call Recalculate, which works from the parent's current rect,
 * notifies the object's components when the rect has changed and then repeats itself on the child
 * rect transforms. Writes to the local position take the opposite way through
 * OnLocalPositionWritten, which keeps the anchored position in step.
 */
#include "engine/scene/RectTransform.hpp"

#include "engine/scene/HookCall.hpp"
#include "engine/scene/SceneObject.hpp"

namespace Engine {

RectTransform::RectTransform() = default;

// Looks at the direct parent only: a plain Transform in between gives the empty rect, even when a
// RectTransform sits above it.
Rect RectTransform::ParentRect() const {
    const Transform* p = parent();
    const auto* rp = dynamic_cast<const RectTransform*>(p);
    return rp ? rp->m_rect : Rect{};
}

// The point of the parent rect that anchoredPosition is measured from.
static Vector2 AnchorReference(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot) {
    // With parent x -400 and width 800, anchors 0 and 1 and pivot 0.25, the reference is -400 +
    // 800 * 0.25 = -200.
    return {parent.x + parent.width * Lerp(anchorMin.x, anchorMax.x, pivot.x),
            parent.y + parent.height * Lerp(anchorMin.y, anchorMax.y, pivot.y)};
}

void RectTransform::Recalculate() {
    const Rect parentRect = ParentRect();
    // Parent width 800, anchors 0.25 and 0.75 and size delta -20 give 800 * 0.5 - 20 = 380; with
    // pivot 0.5 the rect then starts at x = -190.
    const float width = parentRect.width * (m_anchorMax.x - m_anchorMin.x) + m_sizeDelta.x;
    const float height = parentRect.height * (m_anchorMax.y - m_anchorMin.y) + m_sizeDelta.y;
    const Rect rect{-m_pivot.x * width, -m_pivot.y * height, width, height};

    const Vector2 ref = AnchorReference(parentRect, m_anchorMin, m_anchorMax, m_pivot);
    const Vector3 current = localPosition();
    const Vector3 local{ref.x + m_anchoredPosition.x, ref.y + m_anchoredPosition.y, current.z};
    if (local.x != current.x || local.y != current.y) {
        StoreLocalPosition(local);
    }
    // Children depend on this rect and not on where it sits, so a mere move ends here without
    // hooks or a walk down the tree.
    if (rect == m_rect) {
        return;
    }
    m_rect = rect;
    SceneObject* object = sceneObject();
    if (!object) {
        return;
    }
    if (object->activeInHierarchy()) {
        // A hook may destroy this object and this transform with it. The Ref is tested after each
        // hook, before anything of either is touched again.
        Ref<SceneObject> alive(object);
        // The count is read anew on each pass, as a hook may add or remove components.
        for (size_t i = 0; i < object->componentCount(); ++i) {
            Component* c = object->GetComponentAt(i);
            if (c->m_awoken) {
                detail::CallHook("OnRectTransformDimensionsChange",
                                 [c] { c->OnRectTransformDimensionsChange(); });
            }
            if (!alive) {
                return;
            }
        }
    }
    for (size_t i = 0; i < object->childCount(); ++i) {
        if (auto* child = object->GetChild(i)->rectTransform()) {
            child->Recalculate();
        }
    }
}

// Solves local = reference + anchoredPosition for the anchored position. The rect needs no update,
// since its size and pivot do not depend on the position.
void RectTransform::OnLocalPositionWritten() {
    const Vector2 ref = AnchorReference(ParentRect(), m_anchorMin, m_anchorMax, m_pivot);
    const Vector3 local = localPosition();
    m_anchoredPosition = {local.x - ref.x, local.y - ref.y};
}

void RectTransform::OnParentChanged() {
    Recalculate();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    m_anchorMin = v;
    Recalculate();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    m_anchorMax = v;
    Recalculate();
}

void RectTransform::SetPivot(Vector2 v) {
    m_pivot = v;
    Recalculate();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    m_anchoredPosition = v;
    Recalculate();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    m_sizeDelta = v;
    Recalculate();
}

// Anchored x 10, width delta 100 and pivot 0.5 give 10 - 50 = -40 here and 10 + 50 = 60 in
// offsetMax.
Vector2 RectTransform::offsetMin() const {
    return {m_anchoredPosition.x - m_sizeDelta.x * m_pivot.x,
            m_anchoredPosition.y - m_sizeDelta.y * m_pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    return {m_anchoredPosition.x + m_sizeDelta.x * (1.0f - m_pivot.x),
            m_anchoredPosition.y + m_sizeDelta.y * (1.0f - m_pivot.y)};
}

// Moves one corner and holds offsetMax still. Going from -40 to -20 in the example above shrinks
// the delta to 80 and moves the position by 20 * 0.5 to 20, so the far side stays at 20 + 40 = 60.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 current = offsetMin();
    const Vector2 offset{v.x - current.x, v.y - current.y};
    m_sizeDelta = {m_sizeDelta.x - offset.x, m_sizeDelta.y - offset.y};
    m_anchoredPosition = {m_anchoredPosition.x + offset.x * (1.0f - m_pivot.x),
                          m_anchoredPosition.y + offset.y * (1.0f - m_pivot.y)};
    Recalculate();
}

// The mirror case: the size grows by the offset and the position moves by the pivot's share, which
// leaves offsetMin as it was.
void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 current = offsetMax();
    const Vector2 offset{v.x - current.x, v.y - current.y};
    m_sizeDelta = {m_sizeDelta.x + offset.x, m_sizeDelta.y + offset.y};
    m_anchoredPosition = {m_anchoredPosition.x + offset.x * m_pivot.x,
                          m_anchoredPosition.y + offset.y * m_pivot.y};
    Recalculate();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect& r = m_rect;
    return {Vector3{r.xMin(), r.yMin(), 0.0f}, Vector3{r.xMin(), r.yMax(), 0.0f},
            Vector3{r.xMax(), r.yMax(), 0.0f}, Vector3{r.xMax(), r.yMin(), 0.0f}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Affine2D& m = localToWorldMatrix();
    for (auto& c : corners) {
        c = m.TransformPoint(c);
    }
    return corners;
}

// Inverts the size formula of Recalculate: for size 300 in a parent 800 wide with anchors 0 and 1,
// the delta is 300 - 800 = -500. It is not kept when the parent is resized later.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect parentRect = ParentRect();
    if (axis == Axis::Horizontal) {
        m_sizeDelta.x = size - parentRect.width * (m_anchorMax.x - m_anchorMin.x);
    } else {
        m_sizeDelta.y = size - parentRect.height * (m_anchorMax.y - m_anchorMin.y);
    }
    Recalculate();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    float& anchorMin = vertical ? m_anchorMin.y : m_anchorMin.x;
    float& anchorMax = vertical ? m_anchorMax.y : m_anchorMax.x;
    float& sizeDelta = vertical ? m_sizeDelta.y : m_sizeDelta.x;
    float& position = vertical ? m_anchoredPosition.y : m_anchoredPosition.x;
    const float pivot = vertical ? m_pivot.y : m_pivot.x;
    // Both anchors meet on the edge, so the size delta is the size itself. The other axis is left
    // alone.
    anchorMin = anchor;
    anchorMax = anchor;
    sizeDelta = size;
    // For the top edge, inset 10, size 50 and pivot 0.5 give -10 - 25 = -35, so the rect spans -60
    // to -10 below that edge.
    position = fromEnd ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    Recalculate();
}

void RectTransform::CopyFrom(const Transform& other) {
    // Runs first so that the rect fields assigned below have the last word; Recalculate then
    // places the copy by its own parent's rect.
    Transform::CopyFrom(other);
    if (const auto* rect = dynamic_cast<const RectTransform*>(&other)) {
        m_anchorMin = rect->m_anchorMin;
        m_anchorMax = rect->m_anchorMax;
        m_pivot = rect->m_pivot;
        m_anchoredPosition = rect->m_anchoredPosition;
        m_sizeDelta = rect->m_sizeDelta;
        Recalculate();
    }
}

}  // namespace Engine
