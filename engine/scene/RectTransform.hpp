#pragma once

#include <array>

#include "engine/scene/Rect.hpp"
#include "engine/scene/Transform.hpp"

namespace Engine {

// A transform for UI: a rectangle placed relative to the parent's rect.
//  - anchorMin/anchorMax: the corners of the anchor box, as fractions of the parent rect.
//  - pivot: the point of this rect (fractions of its size) that sits at the position.
//  - anchoredPosition: the pivot's offset from the anchor reference point, which is the
//    anchor box lerped by the pivot.
//  - sizeDelta: the size minus the anchor box size (equal to the size when both anchors
//    meet in one point).
// rect() = (-pivot * size, size) in local space; the local position follows from the
// parent rect. Without a RectTransform parent the parent rect is the empty rect at 0.
// Changes are applied at once and pushed to child rect transforms.
class RectTransform final : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform();

    Vector2 anchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vector2 v);
    Vector2 pivot() const { return m_pivot; }
    void SetPivot(Vector2 v);
    Vector2 anchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(Vector2 v);
    Vector2 sizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 v);
    // Lower-left corner relative to the lower-left anchor; upper-right likewise.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);

    const Rect& rect() const { return m_rect; }
    // Corners in local / world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge, with `inset` from it and `size` along the axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    void CopyFrom(const Transform& other) override;

protected:
    void OnLocalPositionWritten() override;
    void OnParentChanged() override;

private:
    Rect ParentRect() const;
    // Recomputes rect and local position; pushes a changed rect to the children.
    void Recalculate();

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition{0.0f, 0.0f};
    Vector2 m_sizeDelta{100.0f, 100.0f};
    Rect m_rect{-50.0f, -50.0f, 100.0f, 100.0f};
};

}  // namespace Engine
