/*
 * Moves the content by its anchored position, from a drag or from LateUpdate's glide and
 * spring-back. Both ask CalculateOffset how far a planned move would leave the content out of
 * bounds, then correct the position before writing it. During a drag LateUpdate also measures the
 * velocity that the glide uses after release. The arithmetic treats a step in anchored position as
 * an equal step in the viewport's space. Listeners hear of movement through NotifyIfMoved, which
 * compares normalised positions.
 */
#include "engine/ui/ScrollRect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/RectTransformUtility.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "engine/ui/PointerEventData.hpp"

namespace Engine {

namespace {

// Turns an overshoot into the smaller distance shown, which approaches viewSize but never reaches
// it, and keeps the sign. An overshoot of 100 in a view of 500 gives (1 - 1 / 1.11) * 500, about
// 49.5.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) {
        return 0;
    }
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

float At(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void Set(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.Get()) {
        return v;
    }
    return sceneObject()->rectTransform();
}

Rect ScrollRect::ViewBounds() const {
    const RectTransform* v = viewRect();
    return v != nullptr ? v->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
    const RectTransform* c = content.Get();
    const RectTransform* v = viewRect();
    if (c == nullptr || v == nullptr) {
        return {};
    }
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& corner : c->GetWorldCorners()) {
        const Vector3 p = v->InverseTransformPoint(corner);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    Rect r{x0, y0, x1 - x0, y1 - y0};
    // A content smaller than the view behaves as if it filled it from its top (and left).
    const Rect view = ViewBounds();
    // Keeps the top edge and extends downwards: content from 300 to 400 in a view 500 high becomes
    // -100 to 400. The width below keeps its left edge instead. Afterwards the bounds are at least
    // as large as the view on both axes.
    if (r.height < view.height) {
        r.y = r.yMax() - view.height;
        r.height = view.height;
    }
    if (r.width < view.width) {
        r.width = view.width;
    }
    return r;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) {
        return offset;
    }
    // A gap shows when a content edge lies inside the view. With the view at 0 to 500 and the
    // content at -490 to 490, the top is 10 short, so offset.y is 10. The 0.001 tolerance stops
    // rounding noise from causing endless tiny corrections.
    const Rect view = ViewBounds();
    Rect c = ContentBounds();
    c.x += delta.x;
    c.y += delta.y;
    if (horizontal) {
        const float minOffset = view.xMin() - c.xMin();
        const float maxOffset = view.xMax() - c.xMax();
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (vertical) {
        const float minOffset = view.yMin() - c.yMin();
        const float maxOffset = view.yMax() - c.yMax();
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (c == nullptr) {
        return;
    }
    Vector2 p = c->anchoredPosition();
    if (horizontal) {
        p.x = position.x;
    }
    if (vertical) {
        p.y = position.y;
    }
    // Axes that don't scroll keep their current value, and an unchanged position is not written
    // again.
    if (p != c->anchoredPosition()) {
        c->SetAnchoredPosition(p);
    }
}

float ScrollRect::verticalNormalizedPosition() const {
    const Rect view = ViewBounds();
    const Rect c = ContentBounds();
    // Content that fits leaves no hidden length to divide by, so the answer is just 0 or 1.
    // Otherwise, a view at 0 to 500 over content at -300 to 700 gives 300 / 500 = 0.6.
    if (c.height <= view.height + 0.001f) {
        return view.yMin() > c.yMin() ? 1.0f : 0.0f;
    }
    return (view.yMin() - c.yMin()) / (c.height - view.height);
}

float ScrollRect::horizontalNormalizedPosition() const {
    const Rect view = ViewBounds();
    const Rect c = ContentBounds();
    if (c.width <= view.width + 0.001f) {
        return view.xMin() > c.xMin() ? 1.0f : 0.0f;
    }
    return (view.xMin() - c.xMin()) / (c.width - view.width);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    if (c == nullptr) {
        return;
    }
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    const float hidden = axis == 0 ? bounds.width - view.width : bounds.height - view.height;
    const float viewMin = axis == 0 ? view.xMin() : view.yMin();
    const float boundsMin = axis == 0 ? bounds.xMin() : bounds.yMin();
    // With the view at 0 to 500 and content 1000 high, a value of 0.25 wants the bottom at -125;
    // if it is now at -300, the content moves up by 175. Written directly to the transform, so
    // this also works on an axis that dragging leaves alone.
    const float wantedMin = viewMin - std::clamp(value, 0.0f, 1.0f) * std::max(0.0f, hidden);
    Vector2 p = c->anchoredPosition();
    Set(p, axis, At(p, axis) + wantedMin - boundsMin);
    c->SetAnchoredPosition(p);
    m_velocity = {};
    NotifyIfMoved();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button == 0) {
        // Ends a glide before any drag starts, so the content stays put even if the pointer never
        // moves far enough to drag.
        m_velocity = {};
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* c = content.Get();
    if (eventData.button != 0 || c == nullptr || !isActiveAndEnabled()) {
        return;
    }
    // From where the finger went down, so that the content stays under it (the drag
    // threshold's distance is not lost).
    RectTransformUtility::ScreenPointToLocalPointInRectangle(
        viewRect(), eventData.pressPosition, eventData.pressEventCamera(), m_pointerStartLocal);
    m_contentStartPosition = c->anchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* c = content.Get();
    if (!m_dragging || eventData.button != 0 || c == nullptr) {
        return;
    }
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                                  eventData.pressEventCamera(), local)) {
        return;
    }
    // Measured from the start of the drag rather than from the last event, so errors don't add up
    // and the content picks the pointer up again when it returns from past an edge.
    Vector2 position = m_contentStartPosition + (local - m_pointerStartLocal);
    const Vector2 offset = CalculateOffset(position - c->anchoredPosition());
    position += offset;
    // The position now sits exactly on the edge; Elastic gives back part of the overshoot. For an
    // offset of -100 in a view of 500, subtracting about -49.5 leaves the content about 49.5 past
    // the edge.
    if (movementType == MovementType::Elastic) {
        const Rect view = ViewBounds();
        if (offset.x != 0) {
            position.x -= RubberDelta(offset.x, view.width);
        }
        if (offset.y != 0) {
            position.y -= RubberDelta(offset.y, view.height);
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button == 0) {
        // The velocity is kept, so LateUpdate can carry on from it as a glide.
        m_dragging = false;
    }
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (c == nullptr) {
        return;
    }
    // Unscaled time keeps scrolling working while the game's time scale is 0.
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset({});
    if (!m_dragging && (offset != Vector2{} || m_velocity != Vector2{})) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) {
                Set(m_velocity, axis, 0);
                continue;
            }
            const float off = At(offset, axis);
            if (movementType == MovementType::Elastic && off != 0) {
                // Spring back towards the edge within about `elasticity` seconds.
                const float k = elasticity > 0 ? std::min(1.0f, dt / elasticity) : 1.0f;
                Set(position, axis, At(position, axis) + off * k);
                Set(m_velocity, axis, 0);
            } else if (inertia) {
                // Raising the rate to the power dt makes the slowdown independent of frame rate:
                // at 0.135, a speed of 1000 falls to 135 after one second. Speeds under 1 are cut
                // to 0, since the decay alone would never get there.
                float v = At(m_velocity, axis) * std::pow(decelerationRate, dt);
                if (std::abs(v) < 1) {
                    v = 0;
                }
                Set(m_velocity, axis, v);
                Set(position, axis, At(position, axis) + v * dt);
            } else {
                Set(m_velocity, axis, 0);
            }
        }
        if (movementType == MovementType::Clamped) {
            // Checks the bounds again after the glide step, which may have crossed an edge since
            // `offset` was computed.
            position += CalculateOffset(position - c->anchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    if (m_dragging && inertia && dt > 0) {
        const Vector2 newVelocity = (c->anchoredPosition() - m_prevPosition) / dt;
        // Blends over several frames, so one jerky frame doesn't decide the flick: a dt of 0.02
        // takes a fifth of the new velocity, and 0.1 or more takes all of it.
        m_velocity = Lerp(m_velocity, newVelocity, std::min(1.0f, dt * 10));
    }
    // Must follow the velocity measurement, which needs last frame's position, and runs without a
    // drag too so that the next drag starts from a fresh value.
    m_prevPosition = c->anchoredPosition();
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    const Vector2 now = normalizedPosition();
    if (now != m_lastNotified) {
        // The initial -1e30 marks that nothing was recorded yet, so the first call stores the
        // position without an event. Storing before Emit lets a listener scroll again without the
        // same value being reported twice.
        const bool first = m_lastNotified.x < -1e29f;
        m_lastNotified = now;
        if (!first) {
            onValueChanged.Emit(now);
        }
    }
}

}  // namespace Engine
