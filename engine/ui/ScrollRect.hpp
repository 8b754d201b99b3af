#pragma once

#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Rect.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/ui/EventInterfaces.hpp"

namespace Engine {

// Scrolls its content inside a viewport by dragging. Clamped keeps the content covering
// the viewport (a content shorter than the viewport sits at its top); Elastic lets it
// stretch past the edges while dragged and springs back; inertia keeps it gliding after
// a flick. Normalised positions run from 0 (bottom / left) to 1 (top / right).
class ScrollRect final : public Behaviour,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    enum class MovementType : uint8_t { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: the scroll rect itself
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;

    Event<Vector2> onValueChanged;

    Vector2 velocity() const { return m_velocity; }
    void StopMovement() { m_velocity = {}; }
    bool dragging() const { return m_dragging; }

    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    float verticalNormalizedPosition() const;
    float horizontalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void LateUpdate() override;

private:
    RectTransform* viewRect() const;
    // Content bounds in the viewport's space.
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    // How far the content must move (in the viewport's space) to be in bounds if it were
    // moved by `delta` first.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    void NotifyIfMoved();

    Vector2 m_pointerStartLocal;
    Vector2 m_contentStartPosition;
    Vector2 m_prevPosition;
    Vector2 m_velocity;
    Vector2 m_lastNotified{-1e30f, -1e30f};
    bool m_dragging = false;
};

}  // namespace Engine
